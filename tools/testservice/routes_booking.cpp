// The front desk: the room board with its current bookings, the rent of a room by rate type, a
// room's facilities, the check-in of one room and the hotel's booking VAT.
//
// Sample data: nine rooms (four of them booked by the sample bookings of routes_bookingrecord.cpp,
// which the board reads, bookings.h), rents per rate type from each room's rate, a few
// facilities, and a booking VAT of 15. A check-in makes a whole booking there: it opens, takes
// payments and checks out like the sample ones.
#include "bookings.h"

namespace {

// Builds one row of the room table. The bookings array starts empty for every room, even for one
// that a sample booking holds, such as 102; the bookings themselves live in the records table.
Json room(qint64 id, const char *number, qint64 rate, const char *type, const char *situate,
    const char *facing, const char *beds)
{
    return {{"id", id}, {"number", number}, {"rate", rate}, {"type", type}, {"situate", situate},
        {"facing", facing}, {"beds", beds}, {"bookings", Json::array()}};
}

// The ids and numbers here must agree with the room lines of the sample bookings, which name a
// room by both: room 201 is id 4 in booking 502, for example.
Json bookingSampleRooms()
{
    return Json::array({
        room(1, "101", 3000, "Deluxe", "First floor", "Garden", "1 Queen"),
        room(2, "102", 3000, "Deluxe", "First floor", "Garden", "1 Queen"),
        room(3, "103", 1234, "Standard", "First floor", "Street", "2 Single"),
        room(4, "201", 4500, "Suite", "Second floor", "Lake", "1 King"),
        room(5, "202", 999, "Single", "Second floor", "Street", "1 Single"),
        room(6, "203", 3566, "Deluxe", "Second floor", "Lake", "1 King"),
        room(7, "301", 5200, "Family", "Third floor", "Lake", "2 Queen"),
        room(8, "302", 2800, "Standard", "Third floor", "Garden", "2 Single"),
        room(9, "303", 2800, "Standard", "Third floor", "Garden", "2 Single"),
    });
}

// The rent per night of a rate type, from the room's rate.
std::optional<qint64> rentOf(const Json &room, const QString &rateType)
{
    // The typed default makes the result a qint64 and gives 0 for a row without a rate. The
    // surcharges below use whole-number division, which drops the fraction: room 103 at 1234 costs
    // 1234 + 246 = 1480 in season and 1234 + 617 = 1851 at a festival.
    const qint64 rate = room.value("rate", qint64(0));
    if (rateType == QStringLiteral("Normal Rate"))
        return rate;
    if (rateType == QStringLiteral("Seasonal Rate"))
        return rate + rate / 5;
    if (rateType == QStringLiteral("Festival"))
        return rate + rate / 2;
    // The type must match one of the three names exactly, case and blank included. An empty result
    // keeps an unknown type apart from a rent of 0.
    return std::nullopt;
}

// Keys that a check-in body must contain. Only their presence is tested against this list, so a
// key sent with null passes; the handler then looks harder at some of them.
const char *const checkInKeys[] = {"check_in", "check_out", "client", "phone", "email", "address",
    "adult", "children", "nid_number", "rent", "vat", "vat_amount", "discount", "total",
    "payment_method", "room_id", "name", "paid", "bank_payment_type", "bank", "card_number",
    "cheque_number", "cheque_date", "mobile_number", "mfs_payment_type", "transaction_id",
    "subtotal", "nid"};

} // namespace

BRINMOOR_ROUTES(booking)
{
    store.seed(bookings::boardRooms, bookingSampleRooms());
    // Each row points at its room by room_id. Only rooms 1, 3 and 6 have facilities here, so the
    // others show how an empty list is served.
    store.seed("room_facility_names",
        Json::array({
            {{"id", 1}, {"room_id", 1}, {"name", "Wifi"}},
            {{"id", 2}, {"room_id", 1}, {"name", "Air conditioning"}},
            {{"id", 3}, {"room_id", 1}, {"name", "Mini bar"}},
            {{"id", 4}, {"room_id", 3}, {"name", "Wifi"}},
            {{"id", 5}, {"room_id", 6}, {"name", "Balcony"}},
            {{"id", 6}, {"room_id", 6}, {"name", "Bathtub"}},
        }));
    store.seed("booking_vats", Json::array({{{"id", 1}, {"hotel_id", 1}, {"vat", 15}}}));

    routes.get("/api/bookings", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, bookings::board(store));
    });
    routes.get("/api/room/facility/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // A room without facilities and an id without a room both answer 200 with an empty array.
        // The loop variable is const, so reading "name" cannot add the key, and every row must
        // already have one.
        Json out = Json::array();
        for (const Json &f : store.table("room_facility_names")) {
            if (f.value("room_id", qint64(0)) == p.id())
                out.push_back({{"name", f["name"]}});
        }
        return HttpResponse::json(200, out);
    });
    routes.get("/api/get-room-other-rent/{id}/{type}",
        [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            const Json *room = bookings::boardRoom(store, p.id());
            // An unknown room and an unknown rate type both end as an empty rent and share the 404
            // below.
            const std::optional<qint64> rent
                = room ? rentOf(*room, p.value(QStringLiteral("type"))) : std::nullopt;
            if (!rent)
                return HttpResponse::json(404, {{"message", "Not Found"}});
            // The body is a bare JSON number, not an object: 1480 for room 3 with "Seasonal Rate".
            return HttpResponse::json(200, *rent);
        });
    routes.post("/api/bookings", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<Json> body = req.json();
        // Looking up keys with a default throws on anything but an object, so an array or a plain
        // value has to stop here.
        if (!body || !body->is_object())
            return HttpResponse::json(400, {{"message", "Bad Request"}, {"errors", "Bad Request"}});
        Json errors = Json::object();
        for (const char *key : checkInKeys) {
            if (!body->contains(key))
                errors[key] = bookings::fieldError(key, "field is missing.");
        }
        // These four must also be non-empty strings, so a total sent as the number 3000 is
        // refused. A missing key reads as null and fails as well, which replaces its "missing"
        // message from the loop above with "required".
        for (const char *key : {"check_in", "check_out", "client", "total"}) {
            const Json value = body->value(key, Json());
            if (!value.is_string() || value.get<std::string>().empty())
                errors[key] = bookings::fieldError(key, "field is required.");
        }
        Json header = bookings::readHeader(req, &formDate, errors);
        const Json roomId = body->value("room_id", Json());
        // The id must be a JSON integer; "3" in quotes leaves the room null and counts as invalid.
        // The later reads of the id as a number rely on this test.
        const Json *room = roomId.is_number_integer()
            ? bookings::boardRoom(store, roomId.get<qint64>())
            : nullptr;
        if (!room)
            errors["room_id"] = Json::array({"The selected room id is invalid."});
        else if (bookings::isBooked(store, roomId.get<qint64>()))
            errors["room_id"] = Json::array({"The room is already booked."});
        const std::optional<qint64> paid = bookings::readPayment(req, true, errors);
        // Problems with the keys, the header, the room and the payment are gathered first, so that
        // one 422 can name them together. Nothing has been stored up to this point.
        if (!errors.empty())
            return bookings::invalid(errors);
        // One room line: the room, everyone of the party in it, under the guest's name.
        header["type"] = "single";
        // The key is known to be present by now, as it is in checkInKeys. Its value is copied as
        // it came, null included.
        header["nid"] = body->value("nid", Json());
        // The party is adults plus children, so 2 and 1 make a line for 3 persons. The stay must
        // be built before the header is moved into create, which leaves nothing dependable to read
        // in it.
        const bookings::RoomStay stay {roomId.get<qint64>(),
            header["adult"].get<qint64>() + header["children"].get<qint64>(),
            header["name"].get<std::string>()};
        bookings::create(store, std::move(header), {stay}, req, paid);
        return HttpResponse::json(200, {{"message", "Room Booking Successfully"}});
    });

    // The booking VAT: one record, served as one object.
    routes.get("/api/booking-vats", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json &vats = store.table("booking_vats");
        // Taking the last element of an empty array is undefined, so this test must come first.
        // The table does become empty once its last row is deleted.
        if (vats.empty())
            return HttpResponse::json(404, {{"message", "Not Found"}});
        // The newest row is the one in force: creating a VAT puts it in front of the seeded 15,
        // and deleting it brings the 15 back.
        return HttpResponse::json(200, vats.back());
    });
    const auto vatOf = [](const HttpRequest &req) -> std::optional<qint64> {
        const std::optional<QString> text = req.field(QStringLiteral("vat"));
        bool ok = false;
        const qint64 vat = text ? text->trimmed().toLongLong(&ok) : 0;
        if (!ok || vat < 0 || vat > 100)
            return std::nullopt;
        return vat;
    };
    const auto refused = [] {
        return HttpResponse::json(422,
            {{"message", "The given data was invalid."},
                {"errors", {{"vat", Json::array({"The vat must be a number from 0 to 100."})}}}});
    };
    routes.post("/api/booking-vats", [&store, vatOf, refused](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<qint64> vat = vatOf(req);
        if (!vat)
            return refused();
        // The row is appended, never written over an older one, which makes it the one that GET
        // serves next.
        store.insert("booking_vats", {{"hotel_id", 1}, {"vat", *vat}});
        return HttpResponse::json(200, {{"message", "Booking Vat Created Successfully"}});
    });
    routes.post("/api/booking-vats/{id}",
        [&store, vatOf, refused](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            Json *row = store.findById("booking_vats", p.id());
            if (!row)
                return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
            // Read after the lookup, so an unknown id answers 404 whatever VAT was sent.
            const std::optional<qint64> vat = vatOf(req);
            if (!vat)
                return refused();
            (*row)["vat"] = *vat;
            return HttpResponse::json(200, {{"message", "Booking Vat Updated Successfully"}});
        });
    routes.del("/api/booking-vats/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The lookup and the removal are one call, and its result alone decides between 404 and
        // 200.
        if (!store.removeById("booking_vats", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
        return HttpResponse::json(200, {{"message", "Booking Vat Deleted Successfully"}});
    });
}
