// The hotel's discount periods: a discount of the service's list (/api/discounts, the table
// "hotel_discounts" that the room discounts offer too) between two dates.
//
// Sample data: three periods; one carries its dates as date-and-time texts, as the service
// writes some of its dates.
#include "routes.h"

namespace {

// The period a create or an update makes of the request, or the reason it cannot.
std::optional<Json> periodOf(MemoryStore &store, const HttpRequest &req, std::string *problem)
{
    bool ok = false;
    // A missing field is read as an empty text, which fails the conversion and leaves `ok` false.
    // The check below tests `ok` before it uses `discount`, so the 0 of a failed conversion is
    // never looked up.
    const qint64 discount
        = req.field(QStringLiteral("discount_id")).value_or(QString()).toLongLong(&ok);
    const std::optional<std::string> start = formDate(req, QStringLiteral("start_date"));
    const std::optional<std::string> end = formDate(req, QStringLiteral("end_date"));
    // The checks form one chain, so only the first problem is reported, and both dates are known
    // to be present before they are compared. That comparison works on texts and relies on
    // zero-padded dates with the year first; a period of one day is accepted.
    if (!ok || !store.findById("hotel_discounts", discount))
        *problem = "The selected discount id is invalid.";
    else if (!start)
        *problem = "The start date is not a valid date.";
    else if (!end)
        *problem = "The end date is not a valid date.";
    else if (*end < *start)
        *problem = "The end date must be a date after or equal to start date.";
    else
        return Json {
            {"hotel_id", 1}, {"discount_id", discount}, {"start_date", *start}, {"end_date", *end}};
    // Reached only after one of the branches has set `*problem`, so an empty result always comes
    // with a message.
    return std::nullopt;
}

// Compares the ids as Json values, so the caller can hand over a row's "discount_id" without
// converting it. If no discount has that id the answer is null, and the period is still listed.
Json discountText(MemoryStore &store, const Json &id)
{
    for (const Json &row : store.table("hotel_discounts")) {
        if (row.value("id", Json()) == id)
            return row.value("discount", Json());
    }
    return nullptr;
}

} // namespace

BRINMOOR_ROUTES(hoteldiscounts)
{
    // The discount ids refer to rows of "hotel_discounts", which is not seeded here. Period 2
    // keeps its long date texts in every answer until an update replaces them with what formDate
    // returns, so a client has to read both forms.
    store.seed("discount_periods",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"discount_id", 1}, {"start_date", "2025-01-09"},
                {"end_date", "2025-02-28"}},
            {{"id", 2}, {"hotel_id", 1}, {"discount_id", 2},
                {"start_date", "2025-06-01T00:00:00.000000Z"},
                {"end_date", "2025-08-31T00:00:00.000000Z"}},
            {{"id", 3}, {"hotel_id", 1}, {"discount_id", 3}, {"start_date", "2025-12-15"},
                {"end_date", "2026-01-15"}},
        }));

    routes.get("/api/discounts", [&store](const HttpRequest &, const RouteParams &) {
        Json rows = Json::array();
        // Builds new rows with just these two keys, so further keys of the table do not reach the
        // client.
        for (const Json &row : store.table("hotel_discounts"))
            rows.push_back({{"id", row["id"]}, {"discount", row["discount"]}});
        return HttpResponse::json(200, rows);
    });

    routes.get("/api/hotel-discounts", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json rows = Json::array();
        // The list carries the discount's own text and no discount_id; the single period below
        // does the reverse, giving the id that an edit form needs to select its entry.
        for (const Json &row : store.table("discount_periods"))
            rows.push_back({{"id", row["id"]}, {"start_date", row["start_date"]},
                {"end_date", row["end_date"]},
                {"discount", discountText(store, row["discount_id"])}});
        return HttpResponse::json(200, rows);
    });

    routes.get("/api/hotel-discounts/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("discount_periods", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        // Both ids go out as texts here, so a stored 2 becomes "2", while the period's own id
        // stays a number. The get call needs a stored integer, which the seeds and periodOf both
        // provide.
        return HttpResponse::json(200,
            {{"id", (*row)["id"]}, {"hotel_id", "1"},
                {"discount_id", std::to_string((*row)["discount_id"].get<qint64>())},
                {"start_date", (*row)["start_date"]}, {"end_date", (*row)["end_date"]}});
    });

    routes.post("/api/hotel-discounts", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        std::string problem;
        const std::optional<Json> period = periodOf(store, req, &problem);
        // On create "errors" is one plain text. The update below wraps the same message in an
        // array under "hotel_discount", so a client has to handle two shapes.
        if (!period)
            return HttpResponse::json(422, {{"errors", problem}});
        store.insert("discount_periods", *period);
        return HttpResponse::json(200, {{"message", "Hotel Discount Created Successfully"}});
    });

    routes.post(
        "/api/hotel-discounts/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
            // Filled by refuseUpdate, and used only after that call has returned no refusal.
            Json *row = nullptr;
            if (auto refused
                = refuseUpdate(store, req, "discount_periods", p.id(), "No such period.", &row))
                return *refused;
            std::string problem;
            // The new period is built and checked apart from the stored row, so a refused update
            // changes nothing.
            const std::optional<Json> period = periodOf(store, req, &problem);
            if (!period)
                return HttpResponse::json(422,
                    {{"message", "The given data was invalid."},
                        {"errors", {{"hotel_discount", Json::array({problem})}}}});
            // Copies key by key because `period` has no "id"; assigning the whole object would
            // drop the row's id, and the period could no longer be found by it.
            for (const auto &[key, value] : period->items())
                (*row)[key] = value;
            return HttpResponse::json(200, {{"message", "Hotel Discount Updated Successfully"}});
        });

    routes.del("/api/hotel-discounts/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        if (!store.removeById("discount_periods", p.id()))
            return HttpResponse::json(
                404, {{"message", "Not Found"}, {"errors", "No such period."}});
        return HttpResponse::json(200, {{"message", "Hotel Discount Deleted Successfully"}});
    });
}
