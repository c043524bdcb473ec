// Halls, hall categories and hall rents: listed, created, changed and deleted. A hall carries its
// category's name and a rent its hall's name, as the service joins them in; a refusal names the
// problem under "error".
//
// Sample data: three categories, four halls (one without a capacity, one whose category is
// gone), five rents (one without a rent).
#include "routes.h"

namespace {

// Gives null both when no row has this id and when the row has no "name", so a missing join shows
// up as an empty value and not as a failed request.
Json hallNameOf(MemoryStore &store, const std::string &table, qint64 id)
{
    const Json *row = store.findById(table, id);
    return row && row->contains("name") ? (*row)["name"] : Json();
}

// A hall from the nine fields of the form, or the reason it cannot be one.
std::optional<std::string> readHall(MemoryStore &store, const HttpRequest &req, Json &hall)
{
    const std::optional<QString> name = req.field(QStringLiteral("name"));
    // The trimmed text is only used for the check. The name is stored as it was sent, so " Padma "
    // passes and keeps its spaces, while "   " is refused.
    if (!name || name->trimmed().isEmpty())
        return "The name field is required.";
    // The id has to be a whole number and also name a stored category. The number is tested first
    // because `*category` may only be read once it holds a value.
    const std::optional<qint64> category = wholeNumber(req.field(QStringLiteral("hall_category_id")));
    if (!category || !store.findById("hall_categories", *category))
        return "The selected hall category id is invalid.";
    const std::optional<qint64> capacity = wholeNumber(req.field(QStringLiteral("capacity")));
    if (!capacity)
        return "The capacity must be an integer.";
    // From here on keys are written while the flags are still being checked, so `hall` is complete
    // only when nullopt is returned.
    hall["hotel_id"] = 1;
    hall["hall_category_id"] = *category;
    hall["name"] = name->toStdString();
    hall["capacity"] = *capacity;
    for (const char *flag : {"board", "stage", "projector", "ac", "fan", "sound_system"}) {
        // An absent field compares unequal to both texts, so a flag that was left out is refused
        // just like "yes" or "true"; an unticked box has to be sent as "0".
        const std::optional<QString> value = req.field(QString::fromLatin1(flag));
        if (value != QStringLiteral("1") && value != QStringLiteral("0"))
            return std::string("The ") + flag + " field must be 1 or 0.";
        hall[flag] = value == QStringLiteral("1") ? 1 : 0;
    }
    // The name is copied as it stands at this moment, which lets a list of halls be answered
    // without looking up categories.
    hall["category"] = hallNameOf(store, "hall_categories", *category);
    return std::nullopt;
}

// Returns the reason for a refusal, or nullopt once `rent` is filled. All checks come before the
// first write, so a refused request leaves `rent` as it was passed in.
std::optional<std::string> readRent(MemoryStore &store, const HttpRequest &req, Json &rent)
{
    const std::optional<qint64> hall = wholeNumber(req.field(QStringLiteral("hall_id")));
    if (!hall || !store.findById("halls", *hall))
        return "The selected hall id is invalid.";
    const std::optional<QString> type = req.field(QStringLiteral("type"));
    // The match is exact, including case: "hourly" is refused. /api/get-rent later finds a rent by
    // comparing this same text, so the two spellings must stay the same in both places.
    if (type != QStringLiteral("Hourly") && type != QStringLiteral("Daily"))
        return "The type must be Hourly or Daily.";
    const std::optional<qint64> amount = wholeNumber(req.field(QStringLiteral("rent")));
    if (!amount)
        return "The rent must be an integer.";
    rent["hotel_id"] = 1;
    rent["hall_id"] = *hall;
    rent["type"] = type->toStdString();
    rent["rent"] = *amount;
    rent["name"] = hallNameOf(store, "halls", *hall);
    return std::nullopt;
}

// A category refers to no other table, so the store goes unused and stays unnamed; the parameter
// is there because the signature has to match the other readers.
std::optional<std::string> hallReadCategory(MemoryStore &, const HttpRequest &req, Json &category)
{
    const std::optional<QString> name = req.field(QStringLiteral("name"));
    if (!name || name->trimmed().isEmpty())
        return "The name field is required.";
    category["name"] = name->toStdString();
    return std::nullopt;
}

// The flags are given in the order board, stage, projector, ac, fan, sound_system: {1, 0, 1, 1, 1,
// 0} is a hall without a stage or a sound system. The category's name is passed in and not looked
// up, so hall 4 can carry "Seminar" although category 9 is not seeded.
Json hall(int id, int category, const char *name, Json capacity, const char *categoryName,
    std::array<int, 6> flags)
{
    return {{"id", id}, {"hotel_id", 1}, {"hall_category_id", category}, {"name", name},
        {"capacity", capacity}, {"board", flags[0]}, {"stage", flags[1]},
        {"projector", flags[2]}, {"ac", flags[3]}, {"fan", flags[4]},
        {"sound_system", flags[5]}, {"category", categoryName}};
}

// `amount` is a Json and not an int so that a sample can have a null rent, as rent 5 does.
Json rent(int id, int hallId, const char *type, Json amount, const char *hallName)
{
    return {{"id", id}, {"hotel_id", 1}, {"hall_id", hallId}, {"type", type}, {"rent", amount},
        {"name", hallName}};
}

} // namespace

BRINMOOR_ROUTES(hall)
{
    store.seed("hall_categories",
        Json::array({
            {{"id", 1}, {"name", "Conference"}},
            {{"id", 2}, {"name", "Banquet"}},
            {{"id", 3}, {"name", "Meeting Room"}},
        }));
    store.seed("halls",
        Json::array({
            hall(1, 1, "Padma Hall", 120, "Conference", {1, 1, 1, 1, 0, 1}),
            hall(2, 2, "Meghna Hall", 300, "Banquet", {0, 1, 0, 1, 1, 1}),
            hall(3, 3, "Jamuna Room", Json(), "Meeting Room", {1, 0, 1, 1, 1, 0}),
            hall(4, 9, "Old Annex", 40, "Seminar", {0, 0, 0, 0, 1, 0}),
        }));
    // Halls 1 and 3 have a rent of both types, hall 2 only a daily one and hall 4 none. Asking
    // /api/get-rent for hall 2 by the hour therefore shows the refusal, and hall 3 by the day
    // shows a rent that is null.
    store.seed("hall_rents",
        Json::array({
            rent(1, 1, "Daily", 25000, "Padma Hall"),
            rent(2, 1, "Hourly", 3500, "Padma Hall"),
            rent(3, 2, "Daily", 60000, "Meghna Hall"),
            rent(4, 3, "Hourly", 1200, "Jamuna Room"),
            rent(5, 3, "Daily", Json(), "Jamuna Room"),
        }));
    errorCollectionRoutes(routes, store, QStringLiteral("/api/hall-categories"), "hall_categories",
        "Hall Category", &hallReadCategory);
    errorCollectionRoutes(routes, store, QStringLiteral("/api/halls"), "halls", "Hall", &readHall);
    errorCollectionRoutes(routes, store, QStringLiteral("/api/rents"), "hall_rents", "Hall Rent",
        &readRent);
}
