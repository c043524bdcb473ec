// Room types, the room-type names of the room forms, rooms with their photos and videos.
//
// Sample data: three room types and four rooms; room 1 has two photos (served by this service)
// and one video. Uploaded photos are kept in memory and served under /storage/room-photo/<n>.
#include "routes.h"

namespace {

// Keeps a photo and gives the address at which it is served.
std::string keepPhoto(const HttpRequest &req, const QByteArray &type, const QByteArray &bytes)
{
    // Callers store the returned address in a row's "photo" field; the bytes themselves do not go
    // into the table.
    return keepFile(req, QStringLiteral("room-photo"), type, bytes);
}

// Rooms refer to a type by its text and not by its id, so renaming a type through the update route
// leaves the type text of existing rooms as it was.
Json sampleTypes()
{
    return Json::array({
        {{"id", 1}, {"hotel_id", 1}, {"type", "Single"}},
        {{"id", 2}, {"hotel_id", 1}, {"type", "Double"}},
        {{"id", 3}, {"hotel_id", 1}, {"type", "Suite"}},
    });
}

// Beds and area are texts while rate and occupancy are numbers, the same kinds that roomFields
// produces. The description is a Json so that a call can pass either a text or nullptr.
Json sampleRoom(int id, const char *number, const char *type, const char *beds, int rate,
    const char *facing, const char *situate, const char *area, const char *bath, Json description,
    int occupancy)
{
    return {{"id", id}, {"hotel_id", 1}, {"number", number}, {"type", type}, {"beds", beds},
        {"rate", rate}, {"facing", facing}, {"situate", situate}, {"area", area}, {"bath", bath},
        {"description", std::move(description)}, {"photo", nullptr}, {"occupancy", occupancy}};
}

// The sample rents, room discounts and room facilities refer to these rooms by id: 1 is 101, 2 is
// 102, 3 is 201 and 4 is 202. Changing the ids here would attach those rows to other rooms or to
// none.
Json roomsSampleRooms()
{
    return Json::array({
        sampleRoom(1, "101", "Single", "1", 1500, "Sea", "First floor", "220", "Available",
            "Quiet room with a sea view", 1),
        sampleRoom(
            2, "102", "Double", "2", 2500, "Garden", "First floor", "300", "Available", nullptr, 2),
        sampleRoom(3, "201", "Suite", "3", 6000, "Sea", "Second floor", "540", "Available",
            "Corner suite with a balcony", 4),
        sampleRoom(4, "202", "Double", "2", 2400, "Street", "Second floor", "280", "Not Available",
            nullptr, 2),
    });
}

Json errorsOf(const QStringList &missing)
{
    Json errors = Json::object();
    // A list holding "type" becomes {"type": ["The type field is required."]}. The field name
    // serves both as the key and inside the sentence.
    for (const QString &field : missing)
        errors[field.toStdString()]
            = Json::array({QStringLiteral("The %1 field is required.").arg(field).toStdString()});
    return errors;
}

HttpResponse roomsInvalid(const QStringList &missing)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", errorsOf(missing)}});
}

// The room's text fields from a form body; the required ones that are missing go to `missing`.
Json roomFields(const HttpRequest &req, QStringList *missing)
{
    Json room = Json::object();
    // An empty text counts as missing. The key is set in either case, to null if there is no text,
    // so an update that sends an empty description clears the stored one. Failures are only
    // collected here, which lets one answer name all of them.
    const auto text = [&](const char *key, bool required) {
        const std::optional<QString> value = req.field(QString::fromLatin1(key));
        if (required && (!value || value->isEmpty()))
            missing->append(QString::fromLatin1(key));
        room[key] = value && !value->isEmpty() ? Json(value->toStdString()) : Json(nullptr);
    };
    text("number", true);
    text("type", true);
    text("beds", true);
    const std::optional<QString> rate = req.field(QStringLiteral("rate"));
    bool rateOk = false;
    // The rate has to be a whole number. An absent rate, an empty one and "12.5" all leave
    // `rateOk` false and are reported under the same "required" message.
    const qint64 rateValue = rate ? rate->toLongLong(&rateOk) : 0;
    if (!rateOk)
        missing->append(QStringLiteral("rate"));
    room["rate"] = rateOk ? Json(rateValue) : Json(nullptr);
    text("facing", true);
    text("situate", true);
    text("area", false);
    text("bath", false);
    text("description", false);
    const std::optional<QString> occupancy = req.field(QStringLiteral("occupancy"));
    bool occupancyOk = false;
    // Occupancy follows the rule for rate: it is stored as a number, and whatever does not parse
    // as a whole number is listed as missing.
    const qint64 occupancyValue = occupancy ? occupancy->toLongLong(&occupancyOk) : 0;
    if (!occupancyOk)
        missing->append(QStringLiteral("occupancy"));
    room["occupancy"] = occupancyOk ? Json(occupancyValue) : Json(nullptr);
    // The result has no id, hotel_id or photo. Create adds hotel_id and photo itself, and update
    // relies on their absence to keep the stored values.
    return room;
}

// Adds the request's "video[i]" fields (non-empty ones) and "photo[i]" files to room `roomId`.
void addMedia(MemoryStore &store, const HttpRequest &req, qint64 roomId)
{
    // Only the start of the name is tested and the index is not read, so gaps such as video[0] and
    // video[2] do no harm. Rows are inserted in the order in which formFields gives them.
    for (const auto &[name, value] : req.formFields()) {
        if (name.startsWith(QLatin1String("video[")) && !value.isEmpty())
            store.insert("room_videos",
                {{"hotel_id", 1}, {"room_id", roomId}, {"video", value.toStdString()}});
    }
    // A part without a filename is not an upload and is skipped. The room's main picture comes as
    // "display_photo", which does not start with "photo[", so it does not end up among these
    // photos as well.
    for (const MultipartPart &part : req.parts) {
        if (!part.hasFilename || !part.name.startsWith("photo["))
            continue;
        store.insert("room_photos",
            {{"hotel_id", 1}, {"room_id", roomId},
                {"photo", keepPhoto(req, uploadType(part), part.data)}});
    }
}

// `key` is both the column that is read and the name it gets in the answer: "video" for
// room_videos and "photo" for room_photos. A room without media gives an empty array, not null.
Json mediaOf(MemoryStore &store, const char *table, qint64 roomId, const char *key)
{
    Json out = Json::array();
    for (const Json &row : store.table(table)) {
        if (row.value("room_id", Json()) == Json(roomId))
            out.push_back({{"id", row["id"]}, {"hotel_id", row["hotel_id"]},
                {"room_id", row["room_id"]}, {key, row[key]}});
    }
    return out;
}

} // namespace

BRINMOOR_ROUTES(rooms)
{
    store.seed("room_types", sampleTypes());
    store.seed("rooms", roomsSampleRooms());
    store.seed("room_videos",
        Json::array({{{"id", 1}, {"hotel_id", 1}, {"room_id", 1}, {"video", "dQw4w9WgXcQ"}}}));
    // The sample photos are served by this service; their address is made on first request
    // (the service's own host is known only then).
    store.seed("room_photos", Json::array());

    const auto signedIn = [&store](const HttpRequest &req) { return store.signedIn(req); };
    // Inserts the two sample photos of room 1. It takes the request because keepPhoto needs one to
    // make the address, and for that reason it cannot run while the routes are being set up.
    const auto seedPhotos = [&store](const HttpRequest &req) {
        // The static flag outlives the single request, so the photos are added once in the life of
        // the process. Deleting them later does not bring them back.
        static bool seeded = false;
        if (seeded)
            return;
        seeded = true;
        store.insert("room_photos",
            {{"hotel_id", 1}, {"room_id", 1},
                {"photo",
                    keepPhoto(req, "image/png",
                        samplePicture(QColor(0x3D, 0x5A, 0x80), QColor(0xE0, 0xB0, 0x60)))}});
        store.insert("room_photos",
            {{"hotel_id", 1}, {"room_id", 1},
                {"photo",
                    keepPhoto(req, "image/png",
                        samplePicture(QColor(0x98, 0xC1, 0xD9), QColor(0x2A, 0x4D, 0x69)))}});
    };

    // ---- Room types -----------------------------------------------------------------------
    routes.get("/api/types", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
        if (!signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("room_types"));
    });
    routes.post("/api/types", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
        if (!signedIn(req))
            return unauthenticated();
        const std::optional<QString> type = req.field(QStringLiteral("type"));
        // An empty name is treated like a missing one, so both are answered with the "required"
        // message under "type".
        if (!type || type->isEmpty())
            return roomsInvalid({QStringLiteral("type")});
        store.insert("room_types", {{"hotel_id", 1}, {"type", type->toStdString()}});
        return HttpResponse::json(200, {{"message", "Room Type Created Successfully"}});
    });
    routes.post(
        "/api/types/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            // An update is a POST with _method set to "put"; without it the answer is 405, before
            // the id is looked up.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            // This is the row in the table itself, so assigning its "type" below is all that is
            // needed to store the change.
            Json *row = store.findById("room_types", p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such room type."}});
            const std::optional<QString> type = req.field(QStringLiteral("type"));
            if (!type || type->isEmpty())
                return roomsInvalid({QStringLiteral("type")});
            (*row)["type"] = type->toStdString();
            return HttpResponse::json(200, {{"message", "Room Type Updated Successfully"}});
        });
    routes.del("/api/types/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
        if (!signedIn(req))
            return unauthenticated();
        // Only the row in room_types is removed here; rooms hold the type as text and do not
        // depend on it to be served.
        if (!store.removeById("room_types", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, {{"message", "Room Type Deleted Successfully"}});
    });

    // The names that the room forms' Type drop-downs offer.
    routes.get("/api/room-types", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
        if (!signedIn(req))
            return unauthenticated();
        // Ids are left out because a room stores the name, so the name is what a form has to send
        // back. Each name is wrapped in an object under "type".
        Json names = Json::array();
        for (const Json &row : store.table("room_types"))
            names.push_back({{"type", row.value("type", Json())}});
        return HttpResponse::json(200, names);
    });

    // ---- Rooms ----------------------------------------------------------------------------
    routes.get("/api/rooms", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
        if (!signedIn(req))
            return unauthenticated();
        // The list holds the room rows alone. Their videos and further photos are sent only with a
        // single room.
        return HttpResponse::json(200, store.table("rooms"));
    });
    routes.get("/api/rooms/{id}",
        [signedIn, seedPhotos, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            // This has to run before mediaOf reads room_photos, otherwise the first request for
            // room 1 would show no photos. It is the one place that adds the samples.
            seedPhotos(req);
            const Json *room = store.findById("rooms", p.id());
            if (!room)
                return HttpResponse::json(404, {{"message", "Not Found"}});
            // The media rows go out with their own ids, which are what the photo and video delete
            // routes expect.
            return HttpResponse::json(200,
                {{"room", *room}, {"roomVideos", mediaOf(store, "room_videos", p.id(), "video")},
                    {"roomPhotos", mediaOf(store, "room_photos", p.id(), "photo")}});
        });
    routes.post("/api/rooms", [signedIn, &store](const HttpRequest &req, const RouteParams &) {
        if (!signedIn(req))
            return unauthenticated();
        QStringList missing;
        Json room = roomFields(req, &missing);
        // The check comes before any photo is kept or row inserted, so a refused request leaves
        // nothing behind.
        if (!missing.isEmpty())
            return roomsInvalid(missing);
        room["hotel_id"] = 1;
        // The display photo is optional. Without an uploaded file the field is set to null, so the
        // stored room has the key either way, like the sample rooms.
        if (const MultipartPart *display = req.part("display_photo");
            display && display->hasFilename)
            room["photo"] = keepPhoto(req, "application/octet-stream", display->data);
        else
            room["photo"] = nullptr;
        // The service's own key order.
        Json ordered = Json::object();
        // This list also decides what is stored: a field added to roomFields has to be added here
        // too, or a new room will lack it. The id is absent because insert assigns it.
        for (const char *key : {"hotel_id", "number", "type", "beds", "rate", "facing", "situate",
                 "area", "bath", "description", "photo", "occupancy"})
            ordered[key] = room[key];
        // The room has to go in first, because addMedia writes the new id into each photo and
        // video row.
        const qint64 id = store.insert("rooms", ordered);
        addMedia(store, req, id);
        return HttpResponse::json(200, {{"message", "Room Created Successfully"}});
    });
    routes.post(
        "/api/rooms/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            // The pointer leads into the rooms table and is used only before addMedia, which
            // inserts into other tables.
            Json *row = store.findById("rooms", p.id());
            if (!row)
                return HttpResponse::json(404, {{"message", "Not Found"}});
            QStringList missing;
            const Json room = roomFields(req, &missing);
            if (!missing.isEmpty())
                return roomsInvalid(missing);
            // Each key that roomFields sets is overwritten, including the optional ones that came
            // in empty and are now null. The id, hotel_id and photo are not among them and keep
            // their values.
            for (const auto &[key, value] : room.items())
                (*row)[key] = value;
            // Photos and videos sent with an update are added to those the room has already.
            // Taking one away is a separate request to the delete routes below.
            addMedia(store, req, p.id());
            return HttpResponse::json(200, {{"message", "Room Updated Successfully"}});
        });
    routes.del("/api/rooms/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
        if (!signedIn(req))
            return unauthenticated();
        // Rents, discounts and facilities that still name a removed room are served with a null
        // number, which their list code allows for.
        if (!store.removeById("rooms", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, {{"message", "Room Deleted Successfully"}});
    });
    // The id is that of the photo's row, as given under "roomPhotos" for a single room, and not
    // the id of the room. The display photo has no such row, since it is a field of the room.
    routes.del(
        "/api/room-photo/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            if (!store.removeById("room_photos", p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}});
            return HttpResponse::json(200, {{"message", "Photo Deleted Successfully"}});
        });
    // As with photos, the id is that of the row listed under "roomVideos", not the video text
    // stored in it.
    routes.del(
        "/api/room-video/{id}", [signedIn, &store](const HttpRequest &req, const RouteParams &p) {
            if (!signedIn(req))
                return unauthenticated();
            if (!store.removeById("room_videos", p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}});
            return HttpResponse::json(200, {{"message", "Video Deleted Successfully"}});
        });
}
