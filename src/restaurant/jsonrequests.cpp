#include "restaurant/jsonrequests.h"

namespace jsonrequests {

namespace {

QString entryPath(const QString &collection, qint64 id)
{
    return collection + QLatin1Char('/') + QString::number(id);
}

crud::Rules rules(crud::Console console)
{
    crud::Rules r;
    r.console = console;
    r.notifyWhenUnreadable = false;
    return r;
}

void write(ChangeNotifier *holder, const ServiceRequest &request, crud::OutcomeCompletion done)
{
    crud::send(request, holder, rules(crud::Console::Always), nullptr, {}, std::move(done));
}

} // namespace

void fetch(
    ChangeNotifier *holder, const QString &path, crud::Apply apply, crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::get(path, HeaderSet::TokenJson), holder,
        rules(crud::Console::OnFailure), nullptr, std::move(apply), std::move(done));
}

void create(ChangeNotifier *holder, const QString &path, Json body, crud::OutcomeCompletion done)
{
    write(
        holder, ServiceRequest::post(path, std::move(body), HeaderSet::TokenJson), std::move(done));
}

void update(
    ChangeNotifier *holder, const QString &path, qint64 id, Json body, crud::OutcomeCompletion done)
{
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
