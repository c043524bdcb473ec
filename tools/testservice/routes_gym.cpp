// Gyms, gym charges and gym users: listed, created, changed (not the users) and deleted. A
// charge carries its gym's name, a user its room's number and its gym's name, as the service
// joins them in; a refusal names the problem under "error".
//
// Sample data: four gyms (one without a capacity, one without a type, one air-conditioned
// without a trainer), three charges (one without a charge), three booked rooms (as the hall
// bookings seed them) and two gym users.
#include "routes.h"

namespace {

// The row `id` of `table`, if the form field `field` names one.
const Json *named(
    MemoryStore &store, const HttpRequest &req, const char *field, const std::string &table)
{
    const std::optional<qint64> id = wholeNumber(req.field(QString::fromLatin1(field)));
    return id ? store.findById(table, *id) : nullptr;
}

Json gymValueOf(const Json &row, const char *key)
{
    return row.contains(key) ? row[key] : Json();
}

std::optional<std::string> readGym(MemoryStore &, const HttpRequest &req, Json &gym)
{
    const std::optional<QString> name = req.field(QStringLiteral("name"));
    if (!name || name->trimmed().isEmpty())
        return "The name field is required.";
    const std::optional<qint64> capacity = wholeNumber(req.field(QStringLiteral("capacity")));
    if (!capacity)
        return "The capacity must be an integer.";
    const std::optional<QString> type = req.field(QStringLiteral("type"));
    if (type != QStringLiteral("Male") && type != QStringLiteral("Female")
        && type != QStringLiteral("Combain"))
        return "The selected type is invalid.";
    gym["hotel_id"] = 1;
    gym["name"] = name->toStdString();
    gym["capacity"] = *capacity;
    gym["type"] = type->toStdString();
    for (const char *flag : {"trainer", "ac"}) {
        const std::optional<QString> value = req.field(QString::fromLatin1(flag));
        if (value != QStringLiteral("1") && value != QStringLiteral("0"))
            return std::string("The ") + flag + " field must be 1 or 0.";
        gym[flag] = value == QStringLiteral("1") ? 1 : 0;
    }
    return std::nullopt;
}

std::optional<std::string> gymReadCharge(MemoryStore &store, const HttpRequest &req, Json &charge)
{
    const Json *gym = named(store, req, "gym_id", "gyms");
    if (!gym)
        return "The selected gym id is invalid.";
    const std::optional<qint64> amount = wholeNumber(req.field(QStringLiteral("charge")));
    if (!amount)
        return "The charge must be an integer.";
    charge["hotel_id"] = 1;
    charge["gym_id"] = (*gym)["id"];
    charge["charge"] = *amount;
    charge["name"] = gymValueOf(*gym, "name");
    return std::nullopt;
}

std::optional<std::string> readUser(MemoryStore &store, const HttpRequest &req, Json &user)
{
    const Json *gym = named(store, req, "gym_id", "gyms");
    if (!gym)
        return "The selected gym id is invalid.";
    const Json *room = named(store, req, "room_id", "booked_rooms");
    if (!room)
        return "The selected room id is invalid.";
    user["gym_id"] = (*gym)["id"];
    user["room_id"] = (*room)["id"];
    user["number"] = gymValueOf(*room, "number");
    user["name"] = gymValueOf(*gym, "name");
    return std::nullopt;
}

Json gym(int id, const char *name, Json capacity, Json type, int trainer, int ac)
{
    return {{"id", id}, {"hotel_id", 1}, {"name", name}, {"capacity", capacity}, {"type", type},
        {"trainer", trainer}, {"ac", ac}};
}

} // namespace

BRINMOOR_ROUTES(gym)
{
    store.seed("gyms",
        Json::array({
            gym(1, "Fitness Zone", 30, "Male", 1, 1),
            gym(2, "Ladies Gym", 20, "Female", 0, 1),
            gym(3, "Cardio Room", Json(), "Combain", 1, 0),
            gym(4, "Rooftop Gym", 15, Json(), 0, 0),
        }));
    store.seed("gym_charges",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"gym_id", 1}, {"charge", 500}, {"name", "Fitness Zone"}},
            {{"id", 2}, {"hotel_id", 1}, {"gym_id", 2}, {"charge", 400}, {"name", "Ladies Gym"}},
            {{"id", 3}, {"hotel_id", 1}, {"gym_id", 3}, {"charge", nullptr},
                {"name", "Cardio Room"}},
        }));
    // The same rooms as the hall bookings' sample, whichever of the two seeds first.
    store.seed("booked_rooms",
        Json::array({
            {{"id", 11}, {"number", "101"}},
            {{"id", 12}, {"number", "204"}},
            {{"id", 13}, {"number", "305"}},
        }));
    store.seed("gym_users",
        Json::array({
            {{"id", 1}, {"gym_id", 1}, {"room_id", 11}, {"number", "101"},
                {"name", "Fitness Zone"}},
            {{"id", 2}, {"gym_id", 2}, {"room_id", 12}, {"number", "204"}, {"name", "Ladies Gym"}},
        }));
    errorCollectionRoutes(routes, store, QStringLiteral("/api/gyms"), "gyms", "Gym", &readGym);
    errorCollectionRoutes(routes, store, QStringLiteral("/api/gym-charges"), "gym_charges",
        "Gym Charge", &gymReadCharge);
    // A gym user is only created and deleted.
    errorCollectionRoutes(
        routes, store, QStringLiteral("/api/gym-users"), "gym_users", "Gym User", &readUser, false);
}
