// Table bookings: the booking list, the rooms and tables a booking can name, and the JSON create
// and update ("room_id", "table_id", "date", "start_time", "duration", all texts or null).
//
// Sample data: three rooms, the restaurant's tables and two bookings.
#include "routes.h"

namespace {

// Accepts an id only as a JSON text: "3" gives 3, while the number 3, null, a missing key and "3a"
// give nothing. `body` must be an object, as value() throws on other JSON types.
std::optional<qint64> idOf(const Json &body, const char *key)
{
    const Json value = body.value(key, Json());
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const qint64 id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// A 422 whose "errors" is one plain text, not a map with a list per field.
HttpResponse tablebookingsRefused(const std::string &errors)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

// Reads a create or an update into `row`; the refusal when something is missing.
std::optional<HttpResponse> tablebookingsReadBooking(MemoryStore &store, const HttpRequest &req, Json &row)
{
    const std::optional<Json> body = req.json();
    if (!body || !body->is_object())
        return tablebookingsRefused("The body is not a JSON object.");
    const std::optional<qint64> room = idOf(*body, "room_id");
    const std::optional<qint64> table = idOf(*body, "table_id");
    // An unreadable id and an id without a row both end as null here, so one refusal covers both.
    const Json *roomRow = room ? store.findById("tablebooking_rooms", *room) : nullptr;
    const Json *tableRow = table ? store.findById("tables", *table) : nullptr;
    if (!roomRow || !tableRow)
        return tablebookingsRefused("The room id and table id fields are required.");
    const std::optional<std::string> date = formDate(req, QStringLiteral("date"));
    if (!date)
        return tablebookingsRefused("The date field is required.");
    // The type is tested first because value() with a text default throws when the key holds null.
    // Null, a number and a missing key become an empty text and are refused below.
    const std::string start = body->value("start_time", Json()).is_string()
        ? body->value("start_time", std::string())
        : std::string();
    if (start.empty())
        return tablebookingsRefused("The start time field is required.");
    bool ok = false;
    // A missing duration turns into an empty text, which fails the conversion just as "two" does;
    // "2" is stored as the number 2.
    const qint64 duration
        = req.field(QStringLiteral("duration")).value_or(QString()).toLongLong(&ok);
    if (!ok)
        return tablebookingsRefused("The duration must be a number.");
    // Writing starts only after the last check, so a refusal leaves `row` as it came. The room is
    // kept by its number alone: room_id "3" puts "201" in the row, and no room id.
    row["table_id"] = *table;
    row["number"] = roomRow->value("number", Json());
    row["date"] = *date;
    row["start_time"] = start;
    row["duration"] = duration;
    row["table"] = tableRow->value("number", Json());
    return std::nullopt;
}

} // namespace

BRINMOOR_ROUTES(tablebookings)
{
    store.seed("tablebooking_rooms",
        Json::array({{{"id", 1}, {"number", "101"}}, {{"id", 2}, {"number", "102"}},
            {{"id", 3}, {"number", "201"}}}));
    // The rows differ in form: user_id is a number and then a text, the date is plain and then a
    // timestamp, and the second start_time is null although a create or update refuses that.
    store.seed("table_bookings",
        Json::array({{{"id", 1}, {"hotel_id", 1}, {"table_id", 1}, {"user_id", 1},
                         {"number", "101"}, {"date", "2024-03-05"}, {"start_time", "9:15 PM"},
                         {"duration", 2}, {"status", 1}, {"name", nullptr}, {"table", "A1"}},
            {{"id", 2}, {"hotel_id", 1}, {"table_id", 2}, {"user_id", "1"}, {"number", "201"},
                {"date", "2024-03-06T00:00:00.000000Z"}, {"start_time", nullptr}, {"duration", 1},
                {"status", 1}, {"name", "Guest"}, {"table", "A2"}}}));

    routes.get(QStringLiteral("/api/table-bookings/room-table-info"),
        [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            // Table rows are cut down to id and number; the seeded room rows hold nothing else and
            // go out whole.
            Json tables = Json::array();
            for (const Json &t : store.table("tables"))
                tables.push_back(
                    {{"id", t.value("id", Json())}, {"number", t.value("number", Json())}});
            return HttpResponse::json(
                200, {{"tables", tables}, {"rooms", store.table("tablebooking_rooms")}});
        });
    routes.get(QStringLiteral("/api/table-bookings"),
        [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            return HttpResponse::json(200, store.table("table_bookings"));
        });
    routes.post(QStringLiteral("/api/table-bookings"),
        [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            // These fields are fixed here and cannot be set by the body; tablebookingsReadBooking
            // adds the others.
            Json row = {{"hotel_id", 1}, {"user_id", 1}, {"status", 1}, {"name", nullptr}};
            if (auto refusal = tablebookingsReadBooking(store, req, row))
                return *refusal;
            store.insert("table_bookings", row);
            return HttpResponse::json(200, {{"message", "Table Booked Successfully"}});
        });
    routes.post(QStringLiteral("/api/table-bookings/{id}"),
        [&store](const HttpRequest &req, const RouteParams &p) {
            Json *row = nullptr;
            if (auto refusal
                = refuseUpdate(store, req, "table_bookings", p.id(), "Booking not found", &row))
                return *refusal;
            // The reader works on a copy, which replaces the stored row only once the body is
            // accepted. Starting from the stored row keeps the fields the reader does not write,
            // such as id, status and name.
            Json changed = *row;
            if (auto refusal = tablebookingsReadBooking(store, req, changed))
                return *refusal;
            *row = changed;
            return HttpResponse::json(200, {{"message", "Table Booking Updated Successfully"}});
        });
    deleteRoute(
        routes, store, QStringLiteral("/api/table-bookings"), "table_bookings", "Table Booking");
}
