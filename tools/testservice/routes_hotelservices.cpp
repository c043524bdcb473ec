// The services the hotel offers, chosen from the service types of the sign-up's catalogue
// (/api/service, table "services"), with their charges.
//
// Sample data: three services; one charged, one free, one charged without an amount.
#include "routes.h"

namespace {

// The service type named by the body's "service_id" (a text), or null.
const Json *serviceType(MemoryStore &store, const Json &body)
{
    const Json id = body.value("service_id", Json());
    // The id must arrive as a JSON text: "2" is looked up, while the number 2 is refused like a
    // missing id.
    if (!id.is_string())
        return nullptr;
    bool ok = false;
    const qint64 n = QString::fromStdString(id.get<std::string>()).toLongLong(&ok);
    // A text that is no number and a number that matches no row both give null, so the caller has
    // one case to handle.
    return ok ? store.findById("services", n) : nullptr;
}

// The service row a create or an update makes of `body`, or the reason it cannot.
std::optional<Json> serviceRow(MemoryStore &store, const Json &body, QString *problem)
{
    // The checks run in the order service, charge, amount, and the first failure ends them, so
    // `problem` holds one message at most. It is written only when nullopt is returned.
    const Json *type = serviceType(store, body);
    if (!type) {
        *problem = QStringLiteral("The selected service id is invalid.");
        return std::nullopt;
    }
    const Json charge = body.value("charge", Json());
    // Only the JSON integers 0 and 1 pass; the text "1", true and a missing charge are refused.
    if (!charge.is_number_integer() || (charge != 0 && charge != 1)) {
        *problem = QStringLiteral("The charge field must be 1 or 0.");
        return std::nullopt;
    }
    // The amount may come as an integer or as a text of one, so 450 and "450" both end as 450. A
    // missing amount stays null and falls to the last check.
    Json amount = body.value("charge_amount", Json());
    if (amount.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(amount.get<std::string>()).toLongLong(&ok);
        if (!ok) {
            *problem = QStringLiteral("The charge amount must be a number.");
            return std::nullopt;
        }
        amount = n;
    }
    // This catches what was not a text: null, a fraction such as 4.5, a boolean or a nested value.
    // It applies to free services too, which send 0.
    if (!amount.is_number_integer()) {
        *problem = QStringLiteral("The charge amount must be a number.");
        return std::nullopt;
    }
    // The charge goes in as a number but is kept as the text "1" or "0", like the sample rows. The
    // service's name is copied from its type, so the list needs no lookup when it is read.
    return Json {{"hotel_id", 1}, {"service_id", (*type)["id"]},
        {"charge", charge == 1 ? "1" : "0"}, {"charge_amount", amount},
        {"service", (*type)["name"]}};
}

} // namespace

BRINMOOR_ROUTES(hotelservices)
{
    store.seed("hotel_services",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"service_id", 2}, {"charge", "1"}, {"charge_amount", 450},
                {"service", "Breakfast"}},
            {{"id", 2}, {"hotel_id", 1}, {"service_id", 1}, {"charge", "0"}, {"charge_amount", 0},
                {"service", "Free Wi-Fi"}},
            {{"id", 3}, {"hotel_id", 1}, {"service_id", 4}, {"charge", "1"},
                {"charge_amount", nullptr}, {"service", "Laundry"}},
        }));

    routes.get("/api/services", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("hotel_services"));
    });

    routes.post("/api/services", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        QString problem;
        const std::optional<Json> row = serviceRow(store, req.json().value_or(Json()), &problem);
        // The store is touched only after the whole row has been built, so a refused request adds
        // nothing.
        if (!row)
            return HttpResponse::json(422, {{"errors", problem.toStdString()}});
        store.insert("hotel_services", *row);
        return HttpResponse::json(200, {{"message", "Service Created Successfully"}});
    });

    routes.post("/api/services/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        Json *service = nullptr;
        if (auto refused
            = refuseUpdate(store, req, "hotel_services", p.id(), "No such service.", &service))
            return *refused;
        const Json body = req.json().value_or(Json());
        QString problem;
        std::optional<Json> row = serviceRow(store, body, &problem);
        if (!row)
            return HttpResponse::json(422, {{"errors", problem.toStdString()}});
        // The new row starts empty and takes over only the old id; everything else comes from the
        // request. A key that serviceRow does not set would be lost in an update, so a new column
        // has to be added there.
        Json updated = Json::object();
        updated["id"] = (*service)["id"];
        for (auto &[key, value] : row->items())
            if (key != "id")
                updated[key] = value;
        *service = updated;
        return HttpResponse::json(200, {{"message", "Service Updated Successfully"}});
    });

    routes.del("/api/services/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The result of the removal decides between 404 and 200, so no separate lookup is needed
        // first.
        if (!store.removeById("hotel_services", p.id()))
            return HttpResponse::json(
                404, {{"message", "Not Found"}, {"errors", "No such service."}});
        return HttpResponse::json(200, {{"message", "Service Deleted Successfully"}});
    });
}
