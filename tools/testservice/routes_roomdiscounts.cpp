// Room discounts: the hotel's discounts applied to the sample rooms of routes_rooms.cpp between
// two dates, the look-up of rooms and discounts the forms offer, and their create, update and
// delete.
//
// Sample data: three hotel discounts and three room discounts on rooms 101, 102 and 201. One of
// them carries its dates as date-and-time texts, as the service writes some of its dates.
#include "routes.h"

namespace {

// The ids 1 to 3 are what sampleRoomDiscounts names in its discount_id fields. If an id changes
// here without changing there, the list still shows that room discount, but with a null discount
// text.
Json sampleDiscounts()
{
    return Json::array({
        {{"id", 1}, {"hotel_id", 1}, {"discount", "Weekend 10%"}},
        {{"id", 2}, {"hotel_id", 1}, {"discount", "Long Stay 15%"}},
        {{"id", 3}, {"hotel_id", 1}, {"discount", "Winter 20%"}},
    });
}

// The room_id values are ids of rows in the rooms table, not room numbers, so room_id 3 stands for
// the room numbered 201. Dates are stored and served as the text written here, so a client has to
// read both forms.
Json sampleRoomDiscounts()
{
    return Json::array({
        {{"id", 1}, {"hotel_id", 1}, {"room_id", 1}, {"discount_id", 1},
            {"start_date", "2025-01-10"}, {"end_date", "2025-02-28"}},
        {{"id", 2}, {"hotel_id", 1}, {"room_id", 2}, {"discount_id", 2},
            {"start_date", "2025-03-01T00:00:00.000000Z"},
            {"end_date", "2025-03-31T00:00:00.000000Z"}},
        {{"id", 3}, {"hotel_id", 1}, {"room_id", 3}, {"discount_id", 3},
            {"start_date", "2025-12-01"}, {"end_date", "2026-02-15"}},
    });
}

// The text under `key` of the row with that id in `table`, or null.
Json roomdiscountsTextOf(MemoryStore &store, const char *table, const Json &id, const char *key)
{
    // The table is scanned from the front and the first match is used. The caller passes the id as
    // stored Json, so it is compared by value without being turned into a number first.
    for (const Json &row : store.table(table)) {
        if (row.value("id", Json()) == id)
            return row.value(key, Json());
    }
    // With null here, a room discount whose room or discount is not found stays in the list and
    // merely lacks that text.
    return nullptr;
}

Json lookupRooms(MemoryStore &store)
{
    // Starting from an array rather than a default Json makes an empty table come out as []
    // instead of null.
    Json rooms = Json::array();
    for (const Json &row : store.table("rooms"))
        rooms.push_back({{"id", row.value("id", Json())}, {"number", row.value("number", Json())}});
    return rooms;
}

Json lookupDiscounts(MemoryStore &store)
{
    Json discounts = Json::array();
    // Only the id and the text are copied, so hotel_id does not reach the form.
    for (const Json &row : store.table("hotel_discounts"))
        discounts.push_back(
            {{"id", row.value("id", Json())}, {"discount", row.value("discount", Json())}});
    return discounts;
}

// The id under `name` when it names a row of `table`.
std::optional<qint64> idField(
    MemoryStore &store, const HttpRequest &req, const QString &name, const char *table)
{
    bool ok = false;
    // A missing field becomes an empty text, which toLongLong refuses. So a missing field, "abc"
    // and a number that no row has as its id all end as nullopt, and the caller gives one message
    // for the three cases.
    const qint64 id = req.field(name).value_or(QString()).toLongLong(&ok);
    if (!ok || !store.findById(table, id))
        return std::nullopt;
    return id;
}

// The four fields of a create or an update; the first problem found, in field order, when one
// is wrong.
struct Submitted {
    // The ids and dates are meaningful only while `problem` is empty. After a refusal they keep
    // their defaults, 0 and empty text, so a caller has to test `problem` before storing them.
    qint64 discountId = 0;
    qint64 roomId = 0;
    std::string start;
    std::string end;
    QString problem;
};

// Create and update both go through here, so they accept the same input. The function reads the
// tables but does not change them.
Submitted submitted(MemoryStore &store, const HttpRequest &req)
{
    Submitted s;
    const std::optional<qint64> discount
        = idField(store, req, QStringLiteral("discount_id"), "hotel_discounts");
    const std::optional<qint64> room = idField(store, req, QStringLiteral("room_id"), "rooms");
    const std::optional<std::string> start = formDate(req, QStringLiteral("start_date"));
    const std::optional<std::string> end = formDate(req, QStringLiteral("end_date"));
    // The order of the branches matters: the last one dereferences both dates and is reached only
    // after the branches before it have ruled out missing ones. It compares texts, which follows
    // the calendar as long as formDate gives year-first text of fixed width: "2025-03-01" sorts
    // before "2025-03-31". Equal dates pass, so a discount may last a single day.
    if (!discount)
        s.problem = QStringLiteral("The selected discount id is invalid.");
    else if (!room)
        s.problem = QStringLiteral("The selected room id is invalid.");
    else if (!start)
        s.problem = QStringLiteral("The start date is not a valid date.");
    else if (!end)
        s.problem = QStringLiteral("The end date is not a valid date.");
    else if (*end < *start)
        s.problem = QStringLiteral("The end date must be a date after or equal to start date.");
    // The return has to come before the dereferences below, since an empty optional may be behind
    // the problem.
    if (!s.problem.isEmpty())
        return s;
    s.discountId = *discount;
    s.roomId = *room;
    s.start = *start;
    s.end = *end;
    return s;
}

} // namespace

BRINMOOR_ROUTES(roomdiscounts)
{
    // The rooms table is not seeded here. The handlers read it when a request arrives, so they see
    // whatever rooms exist by then.
    store.seed("hotel_discounts", sampleDiscounts());
    store.seed("room_discounts", sampleRoomDiscounts());

    // The lambda holds the store by reference and is copied into each handler below, so the store
    // has to outlive the routes.
    const auto signedIn = [&store](const HttpRequest &req) { return store.signedIn(req); };

    routes.get(
        "/api/room-discounts", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
            if (!signedIn(req))
                return unauthenticated();
            Json rows = Json::array();
            // The rows are const and read with operator[], which does not add a missing key, so
            // each stored row must have its id, both dates, discount_id and room_id. The insert
            // further down writes all of them but the id.
            for (const Json &row : store.table("room_discounts"))
                rows.push_back({{"id", row["id"]}, {"start_date", row["start_date"]},
                    {"end_date", row["end_date"]},
                    {"discount", roomdiscountsTextOf(store, "hotel_discounts", row["discount_id"], "discount")},
                    {"number", roomdiscountsTextOf(store, "rooms", row["room_id"], "number")}});
            return HttpResponse::json(200, rows);
        });
    routes.get(
        "/api/room-discount-info", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
            if (!signedIn(req))
                return unauthenticated();
            return HttpResponse::json(
                200, {{"discounts", lookupDiscounts(store)}, {"rooms", lookupRooms(store)}});
        });
    routes.get("/api/room-discounts/{id}",
        [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            const Json *row = store.findById("room_discounts", p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "Room discount not found."}});
            // The row goes out as stored, with ids instead of texts, and a form can find those ids
            // in the two lists sent beside it.
            return HttpResponse::json(200,
                {{"roomDiscount", *row}, {"discounts", lookupDiscounts(store)},
                    {"rooms", lookupRooms(store)}});
        });
    routes.post(
        "/api/room-discounts", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
            if (!signedIn(req))
                return unauthenticated();
            const Submitted s = submitted(store, req);
            // Here "errors" is the bare sentence, while the update route wraps the same sentence
            // in an array under "room_discount". A client has to handle both shapes.
            if (!s.problem.isEmpty())
                return HttpResponse::json(422, {{"errors", s.problem.toStdString()}});
            // The row is passed without an id, because the store numbers new rows itself.
            store.insert("room_discounts",
                {{"hotel_id", 1}, {"room_id", s.roomId}, {"discount_id", s.discountId},
                    {"start_date", s.start}, {"end_date", s.end}});
            return HttpResponse::json(200, {{"message", "Room Discount Created Successfully"}});
        });
    routes.post("/api/room-discounts/{id}",
        [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            // An update arrives as a POST with _method set to "put". A missing _method also
            // compares as unequal, and the test precedes the look-up, so such a request gets 405
            // even for an unknown id.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            // This points at the stored row itself, so the assignments below change the table
            // directly. Nothing between here and there inserts or removes rows.
            Json *row = store.findById("room_discounts", p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "Room discount not found."}});
            const Submitted s = submitted(store, req);
            // All four fields are checked before the first assignment, so a refused update leaves
            // the row as it was. On success id and hotel_id stay untouched.
            if (!s.problem.isEmpty())
                return HttpResponse::json(422,
                    {{"message", "The given data was invalid."},
                        {"errors", {{"room_discount", Json::array({s.problem.toStdString()})}}}});
            (*row)["room_id"] = s.roomId;
            (*row)["discount_id"] = s.discountId;
            (*row)["start_date"] = s.start;
            (*row)["end_date"] = s.end;
            return HttpResponse::json(200, {{"message", "Room Discount Updated Successfully"}});
        });
    routes.del("/api/room-discounts/{id}",
        [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            // The result of the removal doubles as the test for existence, so no separate look-up
            // is needed.
            if (!store.removeById("room_discounts", p.id()))
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "Room discount not found."}});
            return HttpResponse::json(200, {{"message", "Room Discount Deleted Successfully"}});
        });
}
