// The sign-up wizard's look-up lists and the sign-up itself.
//
// A sign-up that passes the checks below becomes an account that is not active yet: signing in
// with its e-mail address and password leads to the account-pending page.
#include "routes.h"

namespace {

// Builds the {"id", "name"} rows shared by the look-up lists, in the order given.
Json idNames(std::initializer_list<std::pair<int, const char *>> rows)
{
    Json out = Json::array();
    for (const auto &[id, name] : rows)
        out.push_back({{"id", id}, {"name", name}});
    return out;
}

// Districts by division id, upazilas by district id.
Json sampleDistricts()
{
    // The keys are text because JSON object keys are strings and the route compares them with the
    // raw path parameter. They must match the ids seeded in "divisions": division 2, Chattogram,
    // leads to districts 21 to 23.
    return Json::object({
        {"1", idNames({{11, "Dhaka"}, {12, "Gazipur"}, {13, "Narayanganj"}})},
        {"2", idNames({{21, "Chattogram"}, {22, "Cox's Bazar"}, {23, "Rangamati"}})},
        {"3", idNames({{31, "Sylhet"}, {32, "Moulvibazar"}})},
        {"4", idNames({{41, "Khulna"}, {42, "Bagerhat"}})},
    });
}

Json sampleUpazilas()
{
    // Every district id listed in sampleDistricts() has an entry here, so a new district needs its
    // own row or its upazila list comes back empty.
    return Json::object({
        {"11", idNames({{111, "Dhanmondi"}, {112, "Gulshan"}, {113, "Mirpur"}})},
        {"12", idNames({{121, "Kaliakair"}, {122, "Sreepur"}})},
        {"13", idNames({{131, "Rupganj"}, {132, "Sonargaon"}})},
        {"21", idNames({{211, "Patiya"}, {212, "Sitakunda"}})},
        {"22", idNames({{221, "Teknaf"}, {222, "Ukhia"}, {223, "Ramu"}})},
        {"23", idNames({{231, "Kaptai"}})},
        {"31", idNames({{311, "Companiganj"}, {312, "Jaintiapur"}})},
        {"32", idNames({{321, "Sreemangal"}, {322, "Kamalganj"}})},
        {"41", idNames({{411, "Dumuria"}})},
        {"42", idNames({{421, "Mongla"}, {422, "Morrelganj"}})},
    });
}

// "charge_apply" is the text "1" for every third service and "0" for the others: ids 3, 6, 9 and
// 12, that is Airport Shuttle, Parking, Spa and Car Rental. Inserting a name in the middle shifts
// both the ids and these flags.
Json sampleServices()
{
    const char *names[] = {"Free Wi-Fi", "Breakfast", "Airport Shuttle", "Laundry", "Room Service",
        "Parking", "Swimming Pool", "Gym", "Spa", "Restaurant", "Conference Hall", "Car Rental"};
    Json rows = Json::array();
    int id = 1;
    for (const char *name : names) {
        rows.push_back({{"id", id}, {"name", name}, {"charge_apply", id % 3 == 0 ? "1" : "0"}});
        ++id;
    }
    return rows;
}

// The sign-up's required fields and the messages of the checks.
const char *requiredFields[] = {"name", "email", "phone", "mobile", "division_id", "district_id",
    "upozila_id", "floor", "star", "username", "password", "password_confirmation", "room",
    "min_rate", "max_rate", "user_role", "type"};

} // namespace

// None of these routes asks for a token, since a person signing up has no account to get one with.
BRINMOOR_ROUTES(signup)
{
    store.seed("hotel_types",
        idNames({{1, "Hotel"}, {2, "Resort"}, {3, "Guest House"}, {4, "Motel"}, {5, "Apartment"}}));
    // Roles carry no id, so a role can be identified only by its name.
    store.seed("hotel_user_roles",
        Json::array({{{"name", "Owner"}}, {{"name", "Manager"}}, {{"name", "Accountant"}},
            {{"name", "Front Desk"}}}));
    store.seed(
        "divisions", idNames({{1, "Dhaka"}, {2, "Chattogram"}, {3, "Sylhet"}, {4, "Khulna"}}));
    store.seed("services", sampleServices());

    routes.get("/api/hotel-types", [&store](const HttpRequest &, const RouteParams &) {
        return HttpResponse::json(200, store.table("hotel_types"));
    });

    routes.get("/api/hotel-user-roles", [&store](const HttpRequest &, const RouteParams &) {
        // This list is wrapped in a "data" object, while the other look-up lists are sent as bare
        // arrays.
        return HttpResponse::json(200, {{"data", store.table("hotel_user_roles")}});
    });

    routes.get("/api/divisions", [&store](const HttpRequest &, const RouteParams &) {
        return HttpResponse::json(200, store.table("divisions"));
    });

    routes.get("/api/districts/{id}", [](const HttpRequest &, const RouteParams &p) {
        // Built at the first request and then shared by later ones; being const, it cannot be
        // changed by a handler.
        static const Json districts = sampleDistricts();
        const std::string key = p.value(QStringLiteral("id")).toStdString();
        // An unknown division gives an empty list with status 200, not a 404. The contains() test
        // is also needed because operator[] on a const Json must not be given an absent key.
        return HttpResponse::json(200, districts.contains(key) ? districts[key] : Json::array());
    });

    routes.get("/api/upozilas/{id}", [](const HttpRequest &, const RouteParams &p) {
        static const Json upazilas = sampleUpazilas();
        const std::string key = p.value(QStringLiteral("id")).toStdString();
        // Same rule as for districts: id 23 gives the single row Kaptai, and an id without an
        // entry gives an empty array.
        return HttpResponse::json(200, upazilas.contains(key) ? upazilas[key] : Json::array());
    });

    routes.get("/api/service", [&store](const HttpRequest &, const RouteParams &) {
        return HttpResponse::json(200, store.table("services"));
    });

    routes.get("/api/hotel-term", [](const HttpRequest &, const RouteParams &) {
        return HttpResponse::json(200,
            {{"id", 1}, {"name", "Terms and Conditions"}, {"priority", "1"},
                {"text", "<p>The sample service's terms.</p>"}, {"photo", nullptr},
                {"type", "hotel"}});
    });

    routes.post("/api/hotel-registration", [&store](const HttpRequest &req, const RouteParams &) {
        // Failures are gathered per field and answered together. A later check overwrites an
        // earlier message for the same field, so each field ends with one message at most.
        Json errors = Json::object();
        // Only presence is tested here: numbers, rates and ids are not parsed, and a value made of
        // blanks counts as filled in.
        for (const char *name : requiredFields) {
            const std::optional<QString> value = req.field(QString::fromLatin1(name));
            if (!value || value->isEmpty())
                errors[name] = Json::array({std::string("The ") + name + " field is required."});
        }
        const std::optional<QString> email = req.field(QStringLiteral("email"));
        const std::optional<QString> password = req.field(QStringLiteral("password"));
        // Two optionals are compared, so an absent confirmation differs from a password that was
        // sent. In that case the reply names both "password" and "password_confirmation".
        if (password && req.field(QStringLiteral("password_confirmation")) != password)
            errors["password"] = Json::array({"The password confirmation does not match."});
        const MultipartPart *logo = req.part("logo");
        // An upload with a file name but no content is refused as well.
        if (!logo || !logo->hasFilename || logo->data.isEmpty())
            errors["logo"] = Json::array({"The logo field is required."});
        // Accounts of any status count, so an address still waiting for approval is also taken.
        // The comparison is exact, including upper and lower case, and a row without an address
        // reads as null, which equals no text.
        if (email) {
            for (const Json &account : store.table("hotel_accounts")) {
                if (account.value("email", Json()) == Json(email->toStdString()))
                    errors["email"] = Json::array({"The email has already been taken."});
            }
        }
        // Past this point "name", "email" and "password" are known to be present and not empty.
        // The insert below relies on that when it dereferences them.
        if (!errors.empty())
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});

        // A new account waits for its review: it is not active yet.
        store.insert("hotel_accounts",
            {{"email", email->toStdString()}, {"password", password->toStdString()}, {"status", 0},
                {"hotel", req.field(QStringLiteral("name"))->toStdString()},
                {"permissions", Json::array()}});
        // No token is sent back. Signing in with the new account gets the "status" 0 reply of the
        // login route, because the row was stored with status 0.
        return HttpResponse::json(
            200, {{"message", "Registration successful. A review was requested."}});
    });
}
