// Room service charges: the services a charge applies to, and the charges recorded against a
// room. A charge goes to the booking that holds the room now (bookings.h), so it shows in that
// booking's services and amounts due.
//
// Sample data: four chargeable services, two of them named alike.
#include "bookings.h"

namespace {

// The booking that holds the room of this number now, or nullptr.
Json *bookingInRoom(MemoryStore &store, const std::string &number)
{
    for (const Json &room : bookings::board(store)) {
        if (room.value("number", Json()) == number && !room["bookings"].empty())
            return store.findById(
                bookings::records, room["bookings"][0]["booking_id"].get<qint64>());
    }
    return nullptr;
}

} // namespace

BRINMOOR_ROUTES(servicecharge)
{
    store.seed("charge_services",
        Json::array({
            {{"id", 1}, {"service_id", 11}, {"name", "Laundry"}},
            {{"id", 2}, {"service_id", 12}, {"name", "Spa"}},
            {{"id", 3}, {"service_id", 13}, {"name", "Airport pickup"}},
            {{"id", 4}, {"service_id", 14}, {"name", "Laundry"}},
        }));

    routes.get("/api/charge-applicable-service", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json out = Json::array();
        for (const Json &s : store.table("charge_services"))
            out.push_back({{"service_id", s["service_id"]}, {"name", s["name"]}});
        return HttpResponse::json(200, out);
    });

    routes.post("/api/service-charge-store", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<Json> body = req.json();
        if (!body || !body->is_object())
            return HttpResponse::json(400, {{"message", "Bad Request"}});
        Json errors = Json::object();
        for (const char *key : {"room_number", "service_id", "charge", "paid", "payment_method"}) {
            const Json value = body->value(key, Json());
            if (!value.is_string() || value.get<std::string>().empty())
                errors[key] = Json::array({std::string("The ") + key + " field is required."});
        }
        for (const char *key : {"charge", "paid"}) {
            if (!errors.contains(key)
                && !bookings::wholePart(QString::fromStdString((*body)[key].get<std::string>())))
                errors[key] = bookings::fieldError(key, "must be a number.");
        }
        // The page shows only the reply's "message", so a refusal says there what is wrong.
        if (!errors.empty())
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});
        const std::string number = (*body)["room_number"].get<std::string>();
        Json *booking = bookingInRoom(store, number);
        if (!booking)
            return HttpResponse::json(422,
                {{"message", "Room " + number + " has no current booking."},
                    {"errors",
                        {{"room_number", Json::array({"The room has no current booking."})}}}});
        Json name = nullptr;
        for (const Json &service : store.table("charge_services")) {
            if ((*body)["service_id"] == std::to_string(service.value("service_id", qint64(0))))
                name = service["name"];
        }
        (*booking)["services"].push_back({{"date", bookings::today()},
            {"charge", (*body)["charge"]}, {"paid", (*body)["paid"]}, {"name", name}});
        store.insert("service_charges", *body);
        return HttpResponse::json(200, {{"message", "Service Charge Added Successfully"}});
    });
}
