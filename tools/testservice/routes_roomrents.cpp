// Room rents and their rate types.
//
// Sample data: three rate types and four rents on the sample rooms of the room routes (rooms 1 to
// 3). A rent is kept with its room's id; its "number" is read from the room list when the rent is
// served, so a renumbered room shows its new number.
#include "routes.h"

#include <optional>

namespace {

// Rate types have no id. A rent stores the type's name, and rentFields accepts a type only if it
// equals one of these names exactly.
Json sampleRentTypes()
{
    return Json::array({{{"name", "Regular"}}, {{"name", "Weekend"}}, {{"name", "Corporate"}}});
}

Json sampleRents()
{
    // The amounts are texts, as in a request body, so "1500" goes in and out without being turned
    // into a number.
    return Json::array({
        {{"id", 1}, {"room_id", 1}, {"type", "Regular"}, {"rent", "1500"}},
        {{"id", 2}, {"room_id", 1}, {"type", "Weekend"}, {"rent", "1800"}},
        {{"id", 3}, {"room_id", 2}, {"type", "Regular"}, {"rent", "2500"}},
        {{"id", 4}, {"room_id", 3}, {"type", "Corporate"}, {"rent", "5200"}},
    });
}

// A rent as the service shows it: its own values and its room's number.
Json shown(MemoryStore &store, const Json &rent)
{
    // The number stays null when the rent has no usable room_id or the room is not found, so the
    // rent is still listed.
    Json number = nullptr;
    // The type is tested before get, which would throw on a null or a text. Testing contains first
    // matters too, since operator[] on a const object needs the key to exist.
    if (rent.contains("room_id") && rent["room_id"].is_number_integer()) {
        if (const Json *room = store.findById("rooms", rent["room_id"].get<qint64>()))
            number = room->value("number", Json());
    }
    return {{"id", rent.value("id", Json())}, {"room_id", rent.value("room_id", Json())},
        {"type", rent.value("type", Json())}, {"rent", rent.value("rent", Json())},
        {"number", number}};
}

// The rent's values from a JSON body: "room_id" a room's id as decimal text, "type" one of the
// rate types, "rent" a text; what is missing or wrong goes to `errors`.
Json rentFields(MemoryStore &store, const HttpRequest &req, Json *errors)
{
    // A body that is missing, unreadable or not an object is treated as an empty object. Each
    // field then fails its own check, and the caller gets all three errors in one answer.
    const std::optional<Json> doc = req.json();
    const Json body = doc && doc->is_object() ? *doc : Json::object();
    // Each message is put in an array of one under its field. The checks below are if/else chains,
    // so a field gets at most one message.
    const auto fail = [errors](const char *key, const std::string &text) {
        (*errors)[key] = Json::array({text});
    };

    Json rent = Json::object();
    const Json roomId = body.value("room_id", Json());
    bool ok = false;
    // Only text is parsed: "3" gives 3, while the JSON number 3 leaves `ok` false and is reported
    // as a missing field.
    const qint64 id = roomId.is_string()
        ? QString::fromStdString(roomId.get<std::string>()).toLongLong(&ok)
        : 0;
    if (!ok)
        fail("room_id", "The room id field is required.");
    else if (!store.findById("rooms", id))
        fail("room_id", "The selected room id is invalid.");
    // The id is stored as a number although it arrived as text, because shown() looks up the room
    // only for an integer room_id.
    rent["room_id"] = ok ? Json(id) : Json(nullptr);

    const Json type = body.value("type", Json());
    bool known = false;
    // Comparing as Json lets a type of the wrong kind simply fail to match instead of throwing.
    for (const Json &t : store.table("rent_types"))
        known = known || t.value("name", Json()) == type;
    // is_string has to come first, since get<std::string> throws on a missing or non-text value.
    // The test for a known name comes last, so an empty type is called required, not invalid.
    if (!type.is_string() || type.get<std::string>().empty())
        fail("type", "The type field is required.");
    else if (!known)
        fail("type", "The selected type is invalid.");
    rent["type"] = type;

    const Json amount = body.value("rent", Json());
    if (!amount.is_string() || amount.get<std::string>().empty())
        fail("rent", "The rent field is required.");
    rent["rent"] = amount;
    // The object is filled in even when checks failed and may then hold nulls, so callers must
    // look at `errors` before they store it.
    return rent;
}

HttpResponse roomrentsInvalid(Json errors)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", std::move(errors)}});
}

} // namespace

BRINMOOR_ROUTES(roomrents)
{
    store.seed("rent_types", sampleRentTypes());
    store.seed("room_rents", sampleRents());

    routes.get("/api/rents/type", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The rows hold nothing but a name, so the table is served as it is.
        return HttpResponse::json(200, store.table("rent_types"));
    });
    routes.get("/api/room-rents", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json out = Json::array();
        for (const Json &rent : store.table("room_rents"))
            out.push_back(shown(store, rent));
        return HttpResponse::json(200, out);
    });
    routes.get("/api/room-rents/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *rent = store.findById("room_rents", p.id());
        if (!rent)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, shown(store, *rent));
    });
    routes.post("/api/room-rents", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json errors = Json::object();
        const Json rent = rentFields(store, req, &errors);
        if (!errors.empty())
            return roomrentsInvalid(std::move(errors));
        // The room's number is not stored with the rent; shown() adds it each time the rent is
        // served.
        store.insert("room_rents", rent);
        return HttpResponse::json(200, {{"message", "Room Rent Created Successfully"}});
    });
    routes.post("/api/room-rents/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
            return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
        // The row is changed in place below. rentFields only reads the store, so the pointer stays
        // good across the call.
        Json *row = store.findById("room_rents", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        Json errors = Json::object();
        const Json rent = rentFields(store, req, &errors);
        if (!errors.empty())
            return roomrentsInvalid(std::move(errors));
        // rentFields yields room_id, type and rent, so these three are overwritten and the row
        // keeps its id.
        for (const auto &[key, value] : rent.items())
            (*row)[key] = value;
        return HttpResponse::json(200, {{"message", "Room Rent Updated Successfully"}});
    });
    routes.del("/api/room-rents/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Only the rent goes; its room and its rate type are separate rows.
        if (!store.removeById("room_rents", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, {{"message", "Room Rent Deleted Successfully"}});
    });
}
