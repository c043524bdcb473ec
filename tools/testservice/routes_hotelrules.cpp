// The hotel's house rules: one record, read and updated.
#include "routes.h"

namespace {

// These fields are copied as text under the same names in the record. The deposit is not among
// them because it is stored as a number and has its own check in the update.
const char *const ruleKeys[] = {"minimum_stay", "security", "on_site_staff", "house_keeping",
    "house_keeping_frequency", "front_desk", "extra_people", "cancellation"};

} // namespace

BRINMOOR_ROUTES(hotelrules)
{
    store.seed("hotel_rules",
        Json::array({{{"id", 1}, {"hotel_id", 1}, {"minimum_stay", "1 night"},
            {"security", "On Site"}, {"on_site_staff", "Yes"},
            {"house_keeping", "Included in room rate"}, {"house_keeping_frequency", "Daily"},
            {"front_desk", "24-hour staffing"}, {"extra_people", "Extra Charge"},
            {"security_deposite", 2000}, {"cancellation", nullptr}}}));

    routes.get("/api/rules", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("hotel_rules").at(0));
    });

    routes.post("/api/rules/update/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        Json *rules = nullptr;
        if (auto refused
            = refuseUpdate(store, req, "hotel_rules", p.id(), "No such rules.", &rules))
            return *refused;
        const QString deposit = req.field(QStringLiteral("security_deposite")).value_or(QString());
        // An empty text also fails to parse, so emptiness is tested separately: "" is accepted and
        // stored as null, "2000" becomes the number 2000, and "20.5" is answered with 422.
        bool number = false;
        const qint64 amount = deposit.toLongLong(&number);
        // This check comes before the first write, so a refused update leaves the record as it
        // was.
        if (!deposit.isEmpty() && !number)
            return HttpResponse::json(422,
                {{"message", "The given data was invalid."},
                    {"errors",
                        {{"security_deposite",
                            Json::array({"The security deposite must be an integer."})}}}});
        // A field that is absent and one that is blank both become null. The form must therefore
        // send every rule it wants to keep: leaving out "front_desk" clears the stored text.
        for (const char *key : ruleKeys) {
            const QString value = req.field(QString::fromLatin1(key)).value_or(QString());
            (*rules)[key] = value.isEmpty() ? Json(nullptr) : Json(value.toStdString());
        }
        (*rules)["security_deposite"] = deposit.isEmpty() ? Json(nullptr) : Json(amount);
        return HttpResponse::json(200, {{"message", "Hotel Rules Updated Successfully"}});
    });
}
