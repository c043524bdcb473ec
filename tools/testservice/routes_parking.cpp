// The car park: parking records with their look-ups, parking rates and vehicle categories. A
// parking row carries its category's name, its charge type's name and its room's number, as the
// service joins them in; a refusal names the problem under "errors".
//
// Sample data: three vehicle categories, four charge types, three rates (one stored as
// "Weekly"), three parkings (one out with its charge paid, one without a room).
#include "routes.h"

#include <QTime>

namespace {

// The reason goes out as one plain string under "errors", so the readers below only have to return
// a sentence.
HttpResponse parkingRefused(const std::string &error)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."}, {"errors", error}});
}

// A missing field and an empty one both give "", which lets the readers test for both with
// empty().
std::string text(const HttpRequest &req, const char *name)
{
    return req.field(QString::fromLatin1(name)).value_or(QString()).toStdString();
}

// Hands back the value with whatever type it was stored, and null when the row or the key is
// absent. The key is tested first because operator[] on a const Json requires it to exist.
Json parkingValueOf(MemoryStore &store, const std::string &table, qint64 id, const char *key)
{
    const Json *row = store.findById(table, id);
    return row && row->contains(key) ? (*row)[key] : Json();
}

// The fields a parking is created with, and the joined names; the reason when it cannot be one.
std::optional<std::string> readParking(MemoryStore &store, const HttpRequest &req, Json &parking)
{
    // All checks run before the first write to `parking`, so a refusal leaves it as it was passed
    // in. The number is tested before it is dereferenced for the look-up, and that order has to
    // stay.
    const std::optional<qint64> category = wholeNumber(req.field(QStringLiteral("category_id")));
    if (!category || !store.findById("vehicle_categories", *category))
        return "The selected category id is invalid.";
    const std::optional<qint64> charge = wholeNumber(req.field(QStringLiteral("charge_id")));
    if (!charge || !store.findById("parking_charge_types", *charge))
        return "The selected charge id is invalid.";
    if (text(req, "vehicle").empty())
        return "The vehicle field is required.";
    if (text(req, "registration_number").empty())
        return "The registration number field is required.";
    // The room is optional: the raw text is read as well, so that an empty field can be told from
    // a wrong one. Empty text passes without a room, while "abc" or the id of an unknown room is
    // refused.
    const std::string roomText = text(req, "room_id");
    const std::optional<qint64> room = wholeNumber(req.field(QStringLiteral("room_id")));
    if (!roomText.empty() && (!room || !store.findById("rooms", *room)))
        return "The selected room id is invalid.";
    // The hotel, category and charge ids are stored as text but room_id as a number or null, the
    // same mix the sample parkings have. Ticket, times and status are not touched, so an update
    // keeps the ones already in the row.
    parking["hotel_id"] = "1";
    parking["vehicle_category_id"] = std::to_string(*category);
    parking["charge_id"] = std::to_string(*charge);
    parking["vehicle"] = text(req, "vehicle");
    parking["registration_number"] = text(req, "registration_number");
    parking["room_id"] = room ? Json(*room) : Json();
    parking["remark"] = text(req, "remark");
    parking["number"] = room ? parkingValueOf(store, "rooms", *room, "number") : Json();
    // The joined names are copied in when the parking is saved: category 2 with charge type 2
    // gives the name "Motorbike" and the type "daily". A later renaming shows in this row only
    // after the parking is saved again.
    parking["type"] = parkingValueOf(store, "parking_charge_types", *charge, "type");
    parking["name"] = parkingValueOf(store, "vehicle_categories", *category, "name");
    return std::nullopt;
}

// What an update adds: out time, charge, payment, paid, status.
std::optional<std::string> readDeparture(const HttpRequest &req, Json &parking)
{
    // The comparison is exact, so "cash" is refused. As in readParking, both checks come before
    // the first write.
    const std::string method = text(req, "payment_method");
    if (method != "Cash" && method != "Bank" && method != "MFS")
        return "The payment method must be Cash, Bank or MFS.";
    const std::string status = text(req, "status");
    if (status != "1" && status != "2")
        return "The status must be 1 or 2.";
    // An empty out time is stored as null, which is how a parking still in the car park looks.
    // Charge and paid are kept as the text that was sent, even when it is empty.
    parking["out_time"] = text(req, "out_time").empty() ? Json() : Json(text(req, "out_time"));
    parking["charge"] = text(req, "charge");
    parking["method"] = method;
    parking["paid"] = text(req, "paid");
    parking["status"] = status;
    return std::nullopt;
}

// The parking as the single-record request gives it: no joined names, and the charge types.
Json single(MemoryStore &store, const Json &row)
{
    // Works on a copy, since erasing the joined names from the stored row would also take them out
    // of the parking list.
    Json parking = row;
    for (const char *joined : {"number", "type", "name"})
        parking.erase(joined);
    // Each charge type is cut down to its id and type. Both keys have to exist in every row,
    // because the loop reads const rows with operator[].
    Json charges = Json::array();
    for (const Json &type : store.table("parking_charge_types"))
        charges.push_back({{"id", type["id"]}, {"type", type["type"]}});
    return {{"parking", parking}, {"charges", charges}};
}

// Parkings have their own routes instead of going through collectionRoutes, because a create adds
// a ticket and a time, an update runs a second reader, and the single record has its own shape.
void parkingRoutes(RouteTable &routes, MemoryStore &store)
{
    const QString path = QStringLiteral("/api/parkings");
    routes.get(path, [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("parkings"));
    });
    routes.get(path + QStringLiteral("/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("parkings", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
        return HttpResponse::json(200, single(store, *row));
    });
    routes.post(path, [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json row = Json::object();
        // The row is filled by the reader first and inserted only further down, so a refused
        // request leaves no parking behind and uses up no ticket number.
        if (const auto error = readParking(store, req, row))
            return parkingRefused(*error);
        // The counter lives as long as the process and is raised before use, so the first new
        // ticket is T-1005, above the sample tickets that end at T-1003.
        static int tickets = 1004;
        row["ticket"] = "T-" + std::to_string(++tickets);
        // Twelve-hour time without a leading zero, such as "9:05 AM", the form the sample rows
        // use.
        row["in_time"] = QTime::currentTime().toString(QStringLiteral("h:mm AP")).toStdString();
        // A new parking starts with no out time and with status "1"; method, charge and paid are
        // written by readDeparture on an update.
        row["out_time"] = nullptr;
        row["status"] = "1";
        store.insert("parkings", row);
        return HttpResponse::json(200, {{"message", "Parking Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
        // refuseUpdate either returns the response to send or points `row` at the stored parking;
        // the pointer may be used only after it has returned nothing.
        Json *row = nullptr;
        if (const auto refusal = refuseUpdate(store, req, "parkings", p.id(), "Not Found", &row))
            return *refusal;
        // Both readers write into a copy, which replaces the stored row only when both accept.
        // With good vehicle fields but the payment method "Card", readParking has already changed
        // the copy, yet the stored parking stays as it was.
        Json changed = *row;
        if (const auto error = readParking(store, req, changed))
            return parkingRefused(*error);
        if (const auto error = readDeparture(req, changed))
            return parkingRefused(*error);
        *row = changed;
        return HttpResponse::json(200, {{"message", "Parking Updated Successfully"}});
    });
    deleteRoute(routes, store, path, "parkings", "Parking");

    routes.get(QStringLiteral("/api/parking-info"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json rooms = Json::array();
        // A room without a number is still listed, with null; its id has to exist.
        for (const Json &room : store.table("rooms"))
            rooms.push_back({{"id", room["id"]}, {"number", room.value("number", Json())}});
        Json categories = Json::array();
        for (const Json &category : store.table("vehicle_categories"))
            categories.push_back({{"id", category["id"]}, {"name", category["name"]}});
        // Cuts the rows of a table down to id and name for the two bank lists. Both keys must be
        // present in each row.
        const auto named = [&store](const char *table) {
            Json out = Json::array();
            for (const Json &row : store.table(table))
                out.push_back({{"id", row["id"]}, {"name", row["name"]}});
            return out;
        };
        return HttpResponse::json(200, {{"categories", categories}, {"rooms", rooms},
                                           {"banks", named("banks")},
                                           {"mobileBanks", named("mobile_banks")}});
    });
    routes.get(QStringLiteral("/api/parking-charge-type"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("parking_charge_types"));
    });
}

// Reads a rate for collectionRoutes. Unlike in a parking, the category id is stored as a number
// here, and so is the charge.
std::optional<std::string> readRate(MemoryStore &store, const HttpRequest &req, Json &rate)
{
    const std::optional<qint64> category = wholeNumber(req.field(QStringLiteral("category")));
    if (!category || !store.findById("vehicle_categories", *category))
        return "The selected category is invalid.";
    // Any non-empty text is accepted and is not compared with the charge types, so a rate may
    // carry a type such as "Weekly" that the list of charge types lacks.
    const std::string type = text(req, "type");
    if (type.empty())
        return "The type field is required.";
    // One message covers a missing charge and one that is not a whole number.
    const std::optional<qint64> charge = wholeNumber(req.field(QStringLiteral("charge")));
    if (!charge)
        return "The charge must be an integer.";
    rate["hotel_id"] = 1;
    rate["category"] = *category;
    rate["type"] = type;
    rate["charge"] = *charge;
    // A copy of the category's name at the time of saving, as in readParking.
    rate["name"] = parkingValueOf(store, "vehicle_categories", *category, "name");
    return std::nullopt;
}

// The store is not needed here; the unnamed parameter is there so that the function fits the
// Reader type.
std::optional<std::string> parkingReadCategory(MemoryStore &, const HttpRequest &req, Json &category)
{
    if (text(req, "name").empty())
        return "The name field is required.";
    category["name"] = text(req, "name");
    return std::nullopt;
}

using Reader = std::optional<std::string> (*)(MemoryStore &, const HttpRequest &, Json &);

// Registers list, create, update and delete for one table. What differs between tables comes from
// `read`, which checks the request and fills the row or returns the reason for a refusal; `what`
// is the word used in the success messages.
void collectionRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what, Reader read)
{
    // The handlers run after this function has returned, so they copy `table`, `what` and `read`.
    // Only the store is captured by reference, and it has to outlive the routes.
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    routes.post(path, [&store, table, what, read](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // A create starts from an empty object, so the row holds just what the reader writes when
        // it goes to insert.
        Json row = Json::object();
        if (const auto error = read(store, req, row))
            return parkingRefused(*error);
        store.insert(table, row);
        return HttpResponse::json(200, {{"message", what + " Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"),
        [&store, table, what, read](const HttpRequest &req, const RouteParams &p) {
            Json *row = nullptr;
            if (const auto refusal = refuseUpdate(store, req, table, p.id(), "Not Found", &row))
                return *refusal;
            // Starting from a copy of the stored row keeps fields the reader does not write, such
            // as the id, and leaves the stored row alone when the reader refuses.
            Json changed = *row;
            if (const auto error = read(store, req, changed))
                return parkingRefused(*error);
            *row = changed;
            return HttpResponse::json(200, {{"message", what + " Updated Successfully"}});
        });
    deleteRoute(routes, store, path, table, what);
}

// Builds a sample parking with the same types readParking stores: ids as text, the room as a
// number or null. `charge` is the id of the charge type, while `charged` is the amount and ends up
// under "charge".
Json parking(int id, int category, int charge, const char *ticket, const char *vehicle,
    const char *registration, const char *in, Json out, Json room, Json number, const char *remark,
    Json method, Json charged, Json paid, const char *status, const char *type, const char *name)
{
    return {{"id", id}, {"hotel_id", "1"}, {"vehicle_category_id", std::to_string(category)},
        {"charge_id", std::to_string(charge)}, {"ticket", ticket}, {"vehicle", vehicle},
        {"registration_number", registration}, {"in_time", in}, {"out_time", out},
        {"room_id", room}, {"user_id", nullptr}, {"booking_id", nullptr}, {"remark", remark},
        {"method", method}, {"charge", charged}, {"paid", paid}, {"status", status},
        {"number", number}, {"type", type}, {"name", name}};
}

} // namespace

BRINMOOR_ROUTES(parking)
{
    store.seed("vehicle_categories",
        Json::array({
            {{"id", 1}, {"name", "Car"}},
            {{"id", 2}, {"name", "Motorbike"}},
            {{"id", 3}, {"name", "Microbus"}},
        }));
    // readParking accepts a charge_id only if it is in this table, and copies the type text from
    // here with its spelling unchanged, "daily" included.
    store.seed("parking_charge_types",
        Json::array({
            {{"id", 1}, {"type", "Hourly"}},
            {{"id", 2}, {"type", "daily"}},
            {{"id", 3}, {"type", "Overnight"}},
            {{"id", 4}, {"type", "Guest Free"}},
        }));
    store.seed("parking_rates",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"category", 1}, {"type", "Hourly"}, {"charge", 50},
                {"name", "Car"}},
            {{"id", 2}, {"hotel_id", 1}, {"category", 2}, {"type", "daily"}, {"charge", 150},
                {"name", "Motorbike"}},
            {{"id", 3}, {"hotel_id", 1}, {"category", 3}, {"type", "Weekly"}, {"charge", 2000},
                {"name", "Microbus"}},
        }));
    // The type and name given here have to match the ids by hand, since the sample rows do not
    // pass through readParking: category 3 and charge type 3 go with "Microbus" and "Overnight".
    store.seed("parkings",
        Json::array({
            parking(1, 1, 1, "T-1001", "Toyota Axio", "Dhaka Metro GA 11-2345", "9:15 AM",
                nullptr, 1, "101", "Guest of room 101", "Cash", nullptr, nullptr, "1", "Hourly",
                "Car"),
            parking(2, 2, 2, "T-1002", "Honda CB", "Dhaka Metro HA 22-4410", "8:05 AM",
                "6:40 PM", nullptr, nullptr, "Staff visitor", "Bank", "150", "150", "2", "daily",
                "Motorbike"),
            parking(3, 3, 3, "T-1003", "Toyota Hiace", "Chatta Metro CHA 15-0098", "10:30 PM",
                nullptr, 3, "201", "Tour group", "MFS", nullptr, nullptr, "1", "Overnight",
                "Microbus"),
        }));
    // The rates and the categories below share the generic routes and differ only in path, table,
    // wording and reader.
    parkingRoutes(routes, store);
    collectionRoutes(routes, store, QStringLiteral("/api/charges"), "parking_rates", "Charge",
        &readRate);
    collectionRoutes(routes, store, QStringLiteral("/api/vehicle-categories"),
        "vehicle_categories", "Vehicle Category", &parkingReadCategory);
}
