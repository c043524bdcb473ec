/*
 * Turns a holder's loads and changes into rules for crud::send, which does the sending. A load
 * hands over an apply function and no page; a change hands over a page and an empty apply.
 */
#include "ui/sidebusiness.h"

namespace sidebusiness {

QString entryPath(const QString &collection, qint64 id)
{
    return collection + QLatin1Char('/') + QString::number(id);
}

void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.notify = crud::Notify::Always;
    // A caller with a busy flag waits on it, so even an unreadable reply has to notify.
    rules.notifyWhenUnreadable = busy != nullptr;
    rules.busy = busy;
    crud::send(ServiceRequest::get(path, HeaderSet::Token), holder, rules, nullptr,
        std::move(apply), std::move(done));
}

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrError;
    rules.console = console;
    rules.notify = notify;
    rules.notifyWhenUnreadable = false;
    crud::send(request, holder, rules, page, {}, std::move(done));
}

} // namespace sidebusiness
