/*
 * Exchanges table bookings with the service on behalf of the list page and the forms. Bookings and
 * the look-up are kept in members that pages read, while a completion tells the caller how a
 * request ended. Creating and updating share saving_, and the look-up has its own flag, so a form
 * can tell a running save from a running load.
 */
#include "restaurant/tablebooking/tablebookingprovider.h"

#include "restaurant/jsonrequests.h"

namespace {

const QString bookingsPath = QStringLiteral("/api/table-bookings");

// Values travel as JSON strings, numeric ones too: a duration of 2 is sent as "2", and an unset
// room id as null.
Json jsonTextOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

void Tablebookingprovider::getalltablebooking(crud::OutcomeCompletion done)
{
    jsonrequests::fetch(this, bookingsPath, crud::assignList(bookings_), std::move(done));
}

void Tablebookingprovider::getroomtableinfo(crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    // An unreadable reply raises no notice, as the form itself says that the rooms and tables
    // could not be loaded.
    rules.notifyWhenUnreadable = false;
    rules.busy = &lookupLoading_;
    crud::send(ServiceRequest::get(
                   bookingsPath + QStringLiteral("/room-table-info"), HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&tablebooking::roomtableinfo::roomtableinfoFromJson,
            [this](Lookup lookup) { lookup_ = std::move(lookup); }),
        std::move(done));
}

void Tablebookingprovider::newtablebooking(const Values &values, crud::OutcomeCompletion done)
{
    Json body = Json::object();
    body["room_id"] = jsonTextOrNull(values.roomId);
    body["table_id"] = jsonTextOrNull(values.tableId);
    body["date"] = jsonTextOrNull(values.date);
    body["start_time"] = jsonTextOrNull(values.startTime);
    body["duration"] = jsonTextOrNull(values.duration);
    jsonrequests::create(this, bookingsPath, std::move(body), std::move(done), &saving_);
}

void Tablebookingprovider::updatetable(
    qint64 id, const Values &values, crud::OutcomeCompletion done)
{
    const auto put = crud::putMethod();
    Json body = Json::object();
    body["room_id"] = jsonTextOrNull(values.roomId);
    body["table_id"] = jsonTextOrNull(values.tableId);
    // The request goes through create() like a new booking; this pair and the id in the path mark
    // it as an update.
    body[put.first.toStdString()] = put.second.toStdString();
    body["date"] = jsonTextOrNull(values.date);
    body["start_time"] = jsonTextOrNull(values.startTime);
    body["duration"] = jsonTextOrNull(values.duration);
    jsonrequests::create(this, bookingsPath + QLatin1Char('/') + QString::number(id),
        std::move(body), std::move(done), &saving_);
}

void Tablebookingprovider::deletetable(qint64 id, crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = crud::Notify::Never;
    // The empty handler leaves bookings_ untouched, so the deleted booking stays there until the
    // list is fetched again.
    crud::send(ServiceRequest::del(
                   bookingsPath + QLatin1Char('/') + QString::number(id), HeaderSet::TokenJson),
        this, rules, nullptr, {}, std::move(done));
}
