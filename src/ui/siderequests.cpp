/*
 * Builds the rules that crud::send follows for loads and changes, and words the line for a look-up
 * that failed to load. The short change() fills in the usual report, console and notify choices
 * and goes through the long one, so both send alike.
 */
#include "ui/siderequests.h"

namespace siderequests {

QString notLoadedText(const QString &what)
{
    return QStringLiteral("The %1 could not be loaded.").arg(what);
}

QString lookupFailure(crud::Outcome outcome, const QString &what)
{
    // Any outcome but Success counts as not loaded, Unknown included.
    return lookupFailure(outcome == crud::Outcome::Success, what);
}

QString lookupFailure(bool loaded, const QString &what)
{
    return loaded ? QString() : notLoadedText(what);
}

void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.notify = crud::Notify::Always;
    // Only a load with a busy flag notifies after an unreadable reply, since something waits on
    // that flag.
    rules.notifyWhenUnreadable = busy != nullptr;
    rules.busy = busy;
    crud::send(ServiceRequest::get(path, HeaderSet::Token), holder, rules, nullptr,
        std::move(apply), std::move(done));
}

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Report report,
    crud::Console console, crud::Notify notify, QWidget *page, crud::OutcomeCompletion done,
    const crud::OwnWords &words)
{
    crud::Rules rules;
    rules.report = report;
    rules.console = console;
    rules.notify = notify;
    rules.notifyWhenUnreadable = false;
    rules.ownWords = words;
    crud::send(request, holder, rules, page, {}, std::move(done));
}

void change(ChangeNotifier *holder, const ServiceRequest &request, QWidget *page,
    crud::OutcomeCompletion done)
{
    // Leaves `words` at its empty default.
    change(holder, request, crud::Report::MessageOrError, crud::Console::OnFailure,
        crud::Notify::Always, page, std::move(done));
}

} // namespace siderequests
