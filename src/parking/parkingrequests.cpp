/*
 * Sends a change request under the reporting and notification rules the car park's holders share.
 */
#include "parking/parkingrequests.h"

namespace parkingrequests {

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = console;
    rules.notify = notify;
    rules.notifyWhenUnreadable = false;
    // The empty apply argument means no reply data is stored in the holder.
    crud::send(request, holder, rules, page, {}, std::move(done));
}

} // namespace parkingrequests
