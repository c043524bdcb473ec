// Tours: listed, shown with their participants, created and deleted; the look-up lists of the
// new-tour form (guides, packages, rooms booked at present) and the charge of a guide by type or
// by package, from the guide charges. The service writes a tour's ids and amounts as texts and
// joins in the guide's and the package's names; a refusal names the problem under "error".
//
// Sample data: three packages ("City" is id 9), their charges, two tours (one daily with two
// participant rows, one by package without any). The three guides are seeded with the guides'
// own routes (routes_tourguides.cpp).
#include "routes.h"

namespace {

// Answers with the single problem under "error", beside a fixed general message.
HttpResponse toursRefused(const std::string &error)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."}, {"error", error}});
}

// The guide, tour and room ids inside rows are texts, and a JSON "1" does not equal a JSON 1, so a
// number must pass through here before it is stored in or compared with such a field.
Json idText(qint64 id)
{
    return std::to_string(id);
}

// {"id", "name"} of each row of `table`.
Json idsAndNames(MemoryStore &store, const std::string &table, const char *name = "name")
{
    Json out = Json::array();
    for (const Json &row : store.table(table))
        out.push_back({{"id", row.value("id", Json())}, {"name", row.value(name, Json())}});
    return out;
}

// Returns the first row in table order that fits, as a pointer into the store, or null. Without a
// package id the package is not compared, so guide 1 with "Package" gets the first such row,
// "4000" in the sample data.
const Json *chargeOf(MemoryStore &store, qint64 guideId, const std::string &type,
    std::optional<qint64> packageId)
{
    for (const Json &row : store.table("tour_charges")) {
        if (row.value("guide_id", Json()) != idText(guideId) || row.value("type", Json()) != type)
            continue;
        // tour_package_id is a number in the charges, unlike guide_id, so it is compared without
        // idText; a text "2" would not match 2.
        if (packageId && row.value("tour_package_id", Json()) != *packageId)
            continue;
        return &row;
    }
    return nullptr;
}

// `packageId` and `package` are null for a tour without a package. The package id is passed as a
// text, the form the create route writes, whereas the charges hold a number.
Json tourRow(qint64 id, qint64 guideId, const char *guide, const char *type, Json packageId,
    Json package, const char *duration, const char *charge)
{
    return {{"id", id}, {"hotel_id", "1"}, {"guide_id", idText(guideId)}, {"type", type},
        {"tour_package_id", packageId}, {"duration", duration}, {"charge", charge},
        {"name", guide}, {"package", package}};
}

// One participant row stands for one room of a tour; `names` can hold several people in one text,
// as "Anis, Ruma" with person "2".
Json userRow(qint64 id, qint64 tourId, qint64 roomId, const Json &number, const std::string &person,
    const std::string &names, const std::string &paid)
{
    return {{"id", id}, {"hotel_id", "1"}, {"tour_id", idText(tourId)}, {"booking_id", Json()},
        {"room_id", idText(roomId)}, {"person", person}, {"names", names}, {"paid", paid},
        {"number", number}};
}

} // namespace

BRINMOOR_ROUTES(tours)
{
    // The ids have a gap, 1, 2 and 9, so a package's id is not its position in the table.
    store.seed("packages",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"name", "Sundarbans Day"}, {"duration", "1 day"}},
            {{"id", 2}, {"hotel_id", 1}, {"name", "City Tour"}, {"duration", "6 hours"}},
            {{"id", 9}, {"hotel_id", 1}, {"name", "City"}, {"duration", "4 hours"}},
        }));
    const auto charge = [](qint64 id, qint64 guideId, const char *guide, const char *type,
                            Json packageId, Json package, const char *amount) {
        return Json {{"id", id}, {"hotel_id", "1"}, {"guide_id", idText(guideId)}, {"type", type},
            {"tour_package_id", packageId}, {"charge", amount}, {"name", guide},
            {"package", package}};
    };
    // Guide 1 has a charge of each type, while guide 3 has only a package charge, so asking for
    // the daily charge of guide 3 gives null.
    store.seed("tour_charges",
        Json::array({
            charge(1, 1, "Rahim Uddin", "Daily", Json(), Json(), "1500"),
            charge(2, 1, "Rahim Uddin", "Hourly", Json(), Json(), "250"),
            charge(3, 2, "Nasrin Akter", "Daily", Json(), Json(), "1800"),
            charge(4, 1, "Rahim Uddin", "Package", 1, "Sundarbans Day", "4000"),
            charge(5, 2, "Nasrin Akter", "Package", 2, "City Tour", "2200"),
            charge(6, 3, "Karim Ali", "Package", 9, "City", "1200"),
        }));
    // The daily tour's 3000 is two days at the guide's 1500, and its two participant rows paid
    // 1500 each. These are plain data: the create route neither computes nor checks such sums.
    store.seed("tours",
        Json::array({
            tourRow(1, 1, "Rahim Uddin", "Daily", Json(), Json(), "2 days", "3000"),
            tourRow(2, 2, "Nasrin Akter", "Package", "2", "City Tour", "6 hours", "2200"),
        }));
    // Both rows belong to tour 1, so tour 2 is shown with an empty list.
    store.seed("tour_users",
        Json::array({
            userRow(1, 1, 11, "101", "2", "Anis, Ruma", "1500"),
            userRow(2, 1, 12, "204", "1", "Tanvir", "1500"),
        }));

    routes.get(QStringLiteral("/api/tour-helper-info"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Built separately because idsAndNames would put the room number under "name", while this
        // list has it under "number".
        Json rooms = Json::array();
        for (const Json &room : store.table("booked_rooms"))
            rooms.push_back({{"id", room.value("id", Json())}, {"number", room.value("number", Json())}});
        return HttpResponse::json(200,
            {{"guides", idsAndNames(store, "guides")}, {"packages", idsAndNames(store, "packages")},
                {"rooms", rooms}});
    });
    routes.post(QStringLiteral("/api/get-charge-by-type"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<qint64> guideId = wholeNumber(req.field(QStringLiteral("guide_id")));
        const std::string type = req.field(QStringLiteral("type")).value_or(QString()).toStdString();
        // An unreadable guide id gives null with status 200, not a refusal, and so does an unknown
        // type. Guide 1 with "Hourly" gives "250".
        const Json *charge = guideId ? chargeOf(store, *guideId, type, std::nullopt) : nullptr;
        // The bare charge, or null when the guide has none for the type.
        return HttpResponse::json(200, charge ? charge->value("charge", Json()) : Json());
    });
    routes.post(QStringLiteral("/api/get-charge-by-package"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<qint64> guideId = wholeNumber(req.field(QStringLiteral("guide_id")));
        const std::optional<qint64> packageId = wholeNumber(req.field(QStringLiteral("package_id")));
        const Json *package = packageId ? store.findById("packages", *packageId) : nullptr;
        // The package must exist, but the guide id only has to be readable.
        if (!guideId || !package)
            return toursRefused("The selected package id is invalid.");
        const Json *charge = chargeOf(store, *guideId, "Package", packageId);
        // A known package without a charge for this guide is still answered: guide 1 and package 2
        // give a null charge with the duration "6 hours".
        return HttpResponse::json(200,
            {{"charge", charge ? charge->value("charge", Json()) : Json()},
                {"duration", package->value("duration", Json())}});
    });
    routes.get(QStringLiteral("/api/tours"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("tours"));
    });
    routes.get(QStringLiteral("/api/tours/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *tour = store.findById("tours", p.id());
        if (!tour)
            return HttpResponse::json(404, {{"message", "Not Found"}, {"error", "Not Found"}});
        // An array from the start, so a tour without participants yields [] rather than null.
        Json users = Json::array();
        for (const Json &user : store.table("tour_users")) {
            if (user.value("tour_id", Json()) == idText(p.id()))
                users.push_back(user);
        }
        return HttpResponse::json(200, {{"tour", *tour}, {"users", users}});
    });
    // Everything is checked before the first insert, so a refused request leaves neither a tour
    // nor participant rows behind.
    routes.post(QStringLiteral("/api/tours"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const auto field = [&req](const QString &name) { return req.field(name); };
        const std::optional<qint64> guideId = wholeNumber(field(QStringLiteral("guide_id")));
        const Json *guide = guideId ? store.findById("guides", *guideId) : nullptr;
        if (!guide)
            return toursRefused("The selected guide id is invalid.");
        // A missing type becomes an empty text and fails the test below.
        const QString type = field(QStringLiteral("type")).value_or(QString());
        if (type != QStringLiteral("Daily") && type != QStringLiteral("Hourly")
            && type != QStringLiteral("Package"))
            return toursRefused("The type must be Daily, Hourly or Package.");
        // Read for each type but required only for "Package"; a daily or hourly tour ignores an id
        // that was sent.
        const std::optional<qint64> packageId = wholeNumber(field(QStringLiteral("package_id")));
        const Json *package = packageId ? store.findById("packages", *packageId) : nullptr;
        if (type == QStringLiteral("Package") && !package)
            return toursRefused("The selected package id is invalid.");
        // The participant rows: as many as room ids, each with its person, names and paid.
        struct Participant {
            qint64 roomId;
            // Copied from the booked room when the tour is created, so the participant row keeps
            // it even if the room later leaves that table.
            Json number;
            std::string person, names, paid;
        };
        std::vector<Participant> participants;
        // Reads room_id[0], room_id[1] and so on until an index is missing. With room_id[0] and
        // room_id[2] only the first is read, and with none the tour has no participants.
        for (int i = 0;; ++i) {
            // The name fills %1 and the index %2, so "paid" at index 1 becomes paid[1].
            const auto indexed = [&field, i](const char *name) {
                return field(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i));
            };
            const std::optional<QString> roomText = indexed("room_id");
            if (!roomText)
                break;
            // A room id that is present but unreadable is refused, not taken as the end of the
            // rows.
            const std::optional<qint64> roomId = wholeNumber(roomText);
            const Json *room = roomId ? store.findById("booked_rooms", *roomId) : nullptr;
            if (!room)
                return toursRefused("The selected room id is invalid.");
            const std::optional<QString> person = indexed("person");
            const std::optional<QString> names = indexed("names");
            const std::optional<QString> paid = indexed("paid");
            // Only presence is tested; empty texts pass.
            if (!person || !names || !paid)
                return toursRefused("Every room needs its person, names and paid.");
            participants.push_back({*roomId, room->value("number", Json()), person->toStdString(),
                names->toStdString(), paid->toStdString()});
        }
        const bool byPackage = type == QStringLiteral("Package");
        // Duration and charge are stored as sent, or empty when missing. *packageId is read only
        // for a package tour, where the check above has made sure that it is set.
        Json row = {{"hotel_id", "1"}, {"guide_id", idText(*guideId)}, {"type", type.toStdString()},
            {"tour_package_id", byPackage ? idText(*packageId) : Json()},
            {"duration", field(QStringLiteral("duration")).value_or(QString()).toStdString()},
            {"charge", field(QStringLiteral("charge")).value_or(QString()).toStdString()},
            {"name", guide->value("name", Json())},
            {"package", byPackage ? package->value("name", Json()) : Json()}};
        // The tour goes in first because its new id is needed as tour_id in each participant row.
        const qint64 tourId = store.insert("tours", row);
        for (const Participant &p : participants) {
            store.insert("tour_users",
                {{"hotel_id", "1"}, {"tour_id", idText(tourId)}, {"booking_id", Json()},
                    {"room_id", idText(p.roomId)}, {"person", p.person}, {"names", p.names},
                    {"paid", p.paid}, {"number", p.number}});
        }
        return HttpResponse::json(200, {{"message", "Tour Created Successfully"}});
    });
    routes.del(QStringLiteral("/api/tours/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Participants are touched only once the tour itself was found and removed.
        if (!store.removeById("tours", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}, {"error", "Not Found"}});
        // A reference to the stored table, so the assignment below replaces its contents. The rows
        // to keep are gathered apart because erasing inside the loop would upset the iteration.
        Json &users = store.table("tour_users");
        Json kept = Json::array();
        for (const Json &user : users) {
            if (user.value("tour_id", Json()) != idText(p.id()))
                kept.push_back(user);
        }
        users = kept;
        return HttpResponse::json(200, {{"message", "Tour Deleted Successfully"}});
    });
}
