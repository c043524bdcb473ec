// Room facilities: the hotel's facilities and which of them each room offers, charged or not.
//
// Sample data: four facilities; the rooms are those of the room routes (101, 102, 201, 202),
// read from the same store when a request comes in.
#include "routes.h"

namespace {

// The sample room facilities refer to these ids. The names are looked up when a list is served, so
// they are not copied into the room facility rows.
Json sampleFacilities()
{
    return Json::array({
        {{"id", 1}, {"hotel_id", 1}, {"name", "Wi-Fi"}},
        {{"id", 2}, {"hotel_id", 1}, {"name", "Air Conditioning"}},
        {{"id", 3}, {"hotel_id", 1}, {"name", "Mini Bar"}},
        {{"id", 4}, {"hotel_id", 1}, {"name", "Breakfast"}},
    });
}

// The charge is the text "Yes" or "No", not a boolean, in the same spelling that isCharge accepts
// from requests.
Json roomFacility(int id, int roomId, int facilityId, const char *charge)
{
    return {{"id", id}, {"hotel_id", 1}, {"room_id", roomId}, {"facility_id", facilityId},
        {"charge", charge}};
}

// The arguments are row id, room id, facility id and charge, so roomFacility(5, 2, 4, "Yes") says
// that room 2, numbered 102, offers Breakfast at a charge. Each pair of room and facility occurs
// once, and the create route adds no second row for a pair it finds.
Json sampleRoomFacilities()
{
    return Json::array({
        roomFacility(1, 1, 1, "No"),
        roomFacility(2, 1, 2, "No"),
        roomFacility(3, 1, 3, "Yes"),
        roomFacility(4, 2, 1, "No"),
        roomFacility(5, 2, 4, "Yes"),
        roomFacility(6, 3, 1, "No"),
        roomFacility(7, 3, 2, "No"),
        roomFacility(8, 3, 3, "Yes"),
        roomFacility(9, 3, 4, "Yes"),
        roomFacility(10, 4, 1, "No"),
    });
}

Json facilityChoices(MemoryStore &store)
{
    Json out = Json::array();
    // The id is read with operator[] and so has to be present, while a facility without a name is
    // still offered, with null as its name.
    for (const Json &f : store.table("facilities"))
        out.push_back({{"id", f["id"]}, {"name", f.value("name", Json())}});
    return out;
}

Json roomChoices(MemoryStore &store)
{
    Json out = Json::array();
    // The rooms are read afresh for each request, so a room added or renumbered since the last one
    // shows up without any copying here.
    for (const Json &r : store.table("rooms"))
        out.push_back({{"id", r["id"]}, {"number", r.value("number", Json())}});
    return out;
}

// A list row: the room facility with its room's number and its facility's name.
Json listRow(MemoryStore &store, const Json &row)
{
    // The stored ids must be numbers, because get throws on a text or null. A row that lacks the
    // key looks up id 0 instead, and a look-up that finds nothing turns into null in the answer
    // rather than dropping the row.
    const Json *room = store.findById("rooms", row.value("room_id", Json(0)).get<qint64>());
    const Json *facility
        = store.findById("facilities", row.value("facility_id", Json(0)).get<qint64>());
    return {{"id", row["id"]}, {"charge", row.value("charge", Json())},
        {"facility", facility ? facility->value("name", Json()) : Json()},
        {"number", room ? room->value("number", Json()) : Json()}};
}

// This only parses the number. Whether the id names a row is left to the callers, which follow it
// with findById on the table they need.
std::optional<qint64> idField(const HttpRequest &req, const QString &name)
{
    const std::optional<QString> value = req.field(name);
    bool ok = false;
    // When the field is absent toLongLong is not called and `ok` stays false, so the 0 is not
    // mistaken for a submitted id.
    const qint64 id = value ? value->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool isCharge(const std::optional<QString> &charge)
{
    // An empty optional equals neither text, so a missing charge is refused without a test of its
    // own. The comparison is case-sensitive: "yes" does not pass.
    return charge == QStringLiteral("Yes") || charge == QStringLiteral("No");
}

// The service answers a refused request with a readable sentence in "errors".
HttpResponse roomfacilitiesRefused(const char *sentence)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", sentence}});
}

} // namespace

BRINMOOR_ROUTES(roomfacilities)
{
    store.seed("facilities", sampleFacilities());
    store.seed("room_facilities", sampleRoomFacilities());

    routes.get("/api/room-facilities", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json out = Json::array();
        for (const Json &row : store.table("room_facilities"))
            out.push_back(listRow(store, row));
        return HttpResponse::json(200, out);
    });
    routes.get("/api/room-facility-info", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The key "facility" is singular but holds the whole list of choices, here and in the
        // answer for a single room facility.
        return HttpResponse::json(
            200, {{"facility", facilityChoices(store)}, {"rooms", roomChoices(store)}});
    });
    routes.get("/api/room-facilities/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("room_facilities", p.id());
        if (!row)
            return HttpResponse::json(
                404, {{"message", "Not Found"}, {"errors", "No such room facility."}});
        // The stored row carries ids only; the names and numbers that belong to them are in the
        // two lists.
        return HttpResponse::json(200,
            {{"roomFacility", *row}, {"facility", facilityChoices(store)},
                {"rooms", roomChoices(store)}});
    });
    routes.post("/api/room-facilities", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<qint64> roomId = idField(req, QStringLiteral("room_id"));
        // The room is settled before any pair is read, so with both a bad room and a bad pair the
        // answer is about the room.
        if (!roomId || !store.findById("rooms", *roomId))
            return roomfacilitiesRefused("Select a room.");
        // The pairs facility_id[k] / charge[k], k from 0 until the first missing one.
        QList<QPair<qint64, QString>> pairs;
        // For facility_id[0]=1, charge[0]=Yes, facility_id[1]=4 and charge[1]=No, the loop
        // collects two pairs and stops at k = 2. The indexes have to run without a gap: after a
        // missing index 1, index 2 is not read.
        for (int k = 0;; ++k) {
            const QString index = QLatin1Char('[') + QString::number(k) + QLatin1Char(']');
            const std::optional<qint64> facilityId
                = idField(req, QStringLiteral("facility_id") + index);
            const std::optional<QString> charge = req.field(QStringLiteral("charge") + index);
            // The list ends only when both halves are missing. One half alone goes on to the check
            // below and is refused there.
            if (!facilityId && !charge)
                break;
            // The test for an empty optional comes first, because the look-up dereferences it.
            // isCharge copes with a missing charge itself, and once it has passed, both values can
            // be dereferenced for the pair.
            if (!facilityId || !store.findById("facilities", *facilityId) || !isCharge(charge))
                return roomfacilitiesRefused("Each facility needs a charge of Yes or No.");
            pairs.append({*facilityId, *charge});
        }
        // No pairs means that index 0 was already missing, as when a form is sent with nothing
        // ticked.
        if (pairs.isEmpty())
            return roomfacilitiesRefused("Choose at least one facility.");
        // Nothing has been written up to here, so one bad pair refuses the whole request instead
        // of storing part of it. If a facility is sent twice, the second pass finds the row of the
        // first, and the later charge stays.
        for (const auto &[facilityId, charge] : pairs) {
            // A facility the room offers already takes the new charge.
            Json *existing = nullptr;
            // The search runs again for each pair, so it sees rows inserted by earlier passes, and
            // no pointer into the table is carried across an insert that might move its rows.
            for (Json &row : store.table("room_facilities")) {
                if (row.value("room_id", Json()) == Json(*roomId)
                    && row.value("facility_id", Json()) == Json(facilityId))
                    existing = &row;
            }
            if (existing)
                (*existing)["charge"] = charge.toStdString();
            else
                store.insert("room_facilities",
                    {{"hotel_id", 1}, {"room_id", *roomId}, {"facility_id", facilityId},
                        {"charge", charge.toStdString()}});
        }
        return HttpResponse::json(200, {{"message", "Room Facility Created Successfully"}});
    });
    routes.post(
        "/api/room-facilities/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // This test comes before the look-up, so a plain POST is answered with 405 whether or
            // not the id exists.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            // The pointer leads into the stored table and is written through at the end. The
            // checks in between only read, so it still points at the same row.
            Json *row = store.findById("room_facilities", p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such room facility."}});
            const std::optional<qint64> roomId = idField(req, QStringLiteral("room_id"));
            const std::optional<qint64> facilityId = idField(req, QStringLiteral("facility_id"));
            const std::optional<QString> charge = req.field(QStringLiteral("charge"));
            // The checks run in the order room, facility, charge and the first failure answers.
            // Together they guarantee that the three dereferences below have values and that a
            // refused update has changed nothing.
            if (!roomId || !store.findById("rooms", *roomId))
                return roomfacilitiesRefused("Select a room.");
            if (!facilityId || !store.findById("facilities", *facilityId))
                return roomfacilitiesRefused("Select a facility.");
            if (!isCharge(charge))
                return roomfacilitiesRefused("The charge must be Yes or No.");
            (*row)["room_id"] = *roomId;
            (*row)["facility_id"] = *facilityId;
            (*row)["charge"] = charge->toStdString();
            return HttpResponse::json(200, {{"message", "Room Facility Updated Successfully"}});
        });
    routes.del("/api/room-facilities/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // A second delete of the same id finds no row and gets the 404.
        if (!store.removeById("room_facilities", p.id()))
            return HttpResponse::json(
                404, {{"message", "Not Found"}, {"errors", "No such room facility."}});
        return HttpResponse::json(200, {{"message", "Room Facility Deleted Successfully"}});
    });
}
