/*
 * Passes hall changes on to siderequests::change with the report fixed to MessageOrError, so hall
 * callers cannot choose another.
 */
#include "hall/hallrequests.h"

namespace hallrequests {

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done, const crud::OwnWords &words)
{
    siderequests::change(holder, request, crud::Report::MessageOrError, console, notify, page,
        std::move(done), words);
}

} // namespace hallrequests
