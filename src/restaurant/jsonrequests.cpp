/*
 * Turns the four list operations into calls of crud::send with one common set of rules. A fetch
 * brings its own apply function and logs on failure, while create, update and remove go through
 * write, which logs every reply and applies nothing.
 */
#include "restaurant/jsonrequests.h"

namespace jsonrequests {

namespace {

// A null busy means that no flag follows the request; update and remove use that default.
crud::Rules rules(crud::Console console, bool *busy = nullptr)
{
    crud::Rules r;
    r.console = console;
    r.notifyWhenUnreadable = false;
    r.busy = busy;
    return r;
}

void write(ChangeNotifier *holder, const ServiceRequest &request, crud::OutcomeCompletion done,
    bool *busy = nullptr)
{
    crud::send(request, holder, rules(crud::Console::Always, busy), nullptr, {}, std::move(done));
}

} // namespace

void fetch(ChangeNotifier *holder, const QString &path, crud::Apply apply,
    crud::OutcomeCompletion done, bool *busy)
{
    crud::send(ServiceRequest::get(path, HeaderSet::TokenJson), holder,
        rules(crud::Console::OnFailure, busy), nullptr, std::move(apply), std::move(done));
}

void create(ChangeNotifier *holder, const QString &path, Json body, crud::OutcomeCompletion done,
    bool *busy)
{
    write(holder, ServiceRequest::post(path, std::move(body), HeaderSet::TokenJson),
        std::move(done), busy);
}

void update(
    ChangeNotifier *holder, const QString &path, qint64 id, Json body, crud::OutcomeCompletion done)
{
    // The body is this function's own copy, so the caller's object does not gain the extra key. It
    // must be a JSON object, since a string key is set on it.
    const auto put = crud::putMethod();
    body[put.first.toStdString()] = put.second.toStdString();
    write(holder, ServiceRequest::post(entryPath(path, id), std::move(body), HeaderSet::TokenJson),
        std::move(done));
}

void remove(ChangeNotifier *holder, const QString &path, qint64 id, crud::OutcomeCompletion done)
{
    write(holder, ServiceRequest::del(entryPath(path, id), HeaderSet::TokenJson), std::move(done));
}

} // namespace jsonrequests
