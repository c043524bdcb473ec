// Room service charges: the services a charge applies to, and the charges recorded against a
// room.
//
// Sample data: four chargeable services, two of them named alike.
#include "routes.h"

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
        if (!errors.empty())
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});
        store.insert("service_charges", *body);
        return HttpResponse::json(200, {{"message", "Service Charge Added Successfully"}});
    });
}
