// Hall bookings: listed, created and deleted; the rooms booked at present, which name a guest in
// house; and the rent of one hall for one day or one hour, from the hall rents. A booking carries
// its hall's name and its room's number, as the service joins them in; a refusal names the
// problem under "error".
//
// Sample data: three booked rooms and three bookings (daily, hourly, one without rent or paid).
#include "routes.h"

#include <QDate>

namespace {

// The reason goes under "error" as one plain text, since readBooking stops at the first problem it
// meets.
HttpResponse hallbookingsRefused(const std::string &error)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."}, {"error", error}});
}

// An absent field becomes null, while a field that was sent empty stays an empty text.
Json hallbookingsTextOf(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json();
}

// A booking from the seventeen fields of the form, or the reason it cannot be one.
std::optional<std::string> readBooking(MemoryStore &store, const HttpRequest &req, Json &b)
{
    // Holds the request by reference, which is enough because it is used only during this call.
    const auto field = [&req](const char *name) { return req.field(QString::fromLatin1(name)); };
    const std::optional<qint64> hallId = wholeNumber(field("hall_id"));
    // The pointer is kept to read the hall's name at the very end. Nothing in this function
    // changes the store, so it still points at the same row by then.
    const Json *hall = hallId ? store.findById("halls", *hallId) : nullptr;
    if (!hall)
        return "The selected hall id is invalid.";
    const std::optional<qint64> roomId = wholeNumber(field("room_id"));
    // A room is demanded for both customer types, so an "Outside" booking without a valid room_id
    // is refused too.
    const Json *room = roomId ? store.findById("booked_rooms", *roomId) : nullptr;
    if (!room)
        return "The selected room id is invalid.";
    const std::optional<QString> type = field("type");
    if (type != QStringLiteral("In House") && type != QStringLiteral("Outside"))
        return "The type must be In House or Outside.";
    // Only an outside customer has to give a name. For "In House" the guest is known by the room,
    // and the contact fields are stored as null even if the form sent them.
    if (type == QStringLiteral("Outside") && field("name").value_or(QString()).trimmed().isEmpty())
        return "The name field is required for an outside customer.";
    const std::optional<QString> bookingType = field("booking_type");
    if (bookingType != QStringLiteral("Daily") && bookingType != QStringLiteral("Hourly"))
        return "The booking type must be Daily or Hourly.";
    // Read before the booking type is looked at, because an empty result means different things: a
    // daily booking is refused for it, an hourly one falls back to a default.
    std::optional<std::string> start = formDate(req, QStringLiteral("start_date"));
    std::optional<std::string> end = formDate(req, QStringLiteral("end_date"));
    if (bookingType == QStringLiteral("Daily")) {
        if (!start || !end)
            return "The start date and the end date are required.";
        // This compares texts, which follows the calendar only while the dates are zero-padded
        // with the year first: "2024-03-08" sorts before "2024-03-10", but "2024-3-8" would sort
        // after "2024-3-10". Equal dates pass, so a booking for a single day is possible.
        if (*end < *start)
            return "The end date must be a date after or equal to the start date.";
    } else {
        if (field("start_time").value_or(QString()).isEmpty()
            || field("end_time").value_or(QString()).isEmpty())
            return "The start time and the end time are required.";
        // An hourly booking is for the day it is made, unless a date came with it.
        const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
        // The start has to be settled first, because the end falls back to it. With no dates both
        // become today; with only a start of 2024-03-09 both become 2024-03-09. After this both
        // optionals hold a value, which the reads of `*start` and `*end` below depend on.
        start = start.value_or(today);
        end = end.value_or(*start);
    }
    const std::optional<qint64> rent = wholeNumber(field("rent"));
    if (!rent)
        return "The rent must be an integer.";
    const std::optional<QString> method = field("payment_method");
    if (method != QStringLiteral("Cash") && method != QStringLiteral("Bank")
        && method != QStringLiteral("MFS"))
        return "The payment method must be Cash, Bank or MFS.";
    // The bank's id is needed only for this method and is just checked; the booking built below
    // has no key for it. The same goes for the account of an MFS payment.
    if (method == QStringLiteral("Bank")) {
        const std::optional<qint64> bank = wholeNumber(field("bank"));
        if (!bank || !store.findById("banks", *bank))
            return "The selected bank is invalid.";
    }
    if (method == QStringLiteral("MFS")) {
        const std::optional<qint64> account = wholeNumber(field("mfs_payment_type"));
        if (!account || !store.findById("mobile_banks", *account))
            return "The selected payment type is invalid.";
    }
    const std::optional<qint64> paid = wholeNumber(field("paid"));
    if (!paid)
        return "The paid amount must be an integer.";
    // Decides whether the four contact fields are taken from the form or set to null.
    const bool outsider = type == QStringLiteral("Outside");
    // The whole object is replaced in one step after the last check, so a refused form leaves `b`
    // untouched and no key from before survives. Times are kept for hourly bookings only. The
    // hall's name and the room's number fall back to null if their row lacks the key.
    b = {{"hotel_id", 1}, {"hall_id", *hallId}, {"type", type->toStdString()},
        {"booking_id", Json()}, {"room_id", *roomId},
        {"name", outsider ? hallbookingsTextOf(field("name")) : Json()},
        {"phone", outsider ? hallbookingsTextOf(field("phone")) : Json()},
        {"email", outsider ? hallbookingsTextOf(field("email")) : Json()},
        {"address", outsider ? hallbookingsTextOf(field("address")) : Json()},
        {"booking_type", bookingType->toStdString()},
        {"start_time", bookingType == QStringLiteral("Hourly") ? hallbookingsTextOf(field("start_time")) : Json()},
        {"end_time", bookingType == QStringLiteral("Hourly") ? hallbookingsTextOf(field("end_time")) : Json()},
        {"start_date", *start}, {"end_date", *end}, {"rent", *rent},
        {"payment_method", method->toStdString()}, {"paid", *paid},
        {"hall", hall->value("name", Json())}, {"number", room->value("number", Json())}};
    return std::nullopt;
}

// `times` is either null, for a daily booking, or an array of exactly two texts, start and end.
// Every sample is an in-house booking paid in cash, so the contact fields are null.
Json sampleHallBooking(int id, int hallId, const char *hall, int roomId, const char *number,
    const char *bookingType, Json times, const char *start, const char *end, Json rent, Json paid)
{
    return {{"id", id}, {"hotel_id", 1}, {"hall_id", hallId}, {"type", "In House"},
        {"booking_id", Json()}, {"room_id", roomId}, {"name", Json()}, {"phone", Json()},
        {"email", Json()}, {"address", Json()}, {"booking_type", bookingType},
        {"start_time", times.is_array() ? times[0] : Json()},
        {"end_time", times.is_array() ? times[1] : Json()}, {"start_date", start},
        {"end_date", end}, {"rent", rent}, {"payment_method", "Cash"}, {"paid", paid},
        {"hall", hall}, {"number", number}};
}

} // namespace

BRINMOOR_ROUTES(hallbookings)
{
    store.seed("booked_rooms",
        Json::array({
            {{"id", 11}, {"number", "101"}},
            {{"id", 12}, {"number", "204"}},
            {{"id", 13}, {"number", "305"}},
        }));
    // The amounts fit the seeded hall rents: Padma Hall from the 5th to the 8th is 3 x 25000 =
    // 75000, and Jamuna Room from 2:30 to 4:00 PM is 1.5 x 1200 = 1800. The hall names are written
    // out here and have to agree with the seeded halls.
    store.seed("hall_bookings",
        Json::array({
            sampleHallBooking(1, 1, "Padma Hall", 11, "101", "Daily", Json(), "2024-03-05", "2024-03-08",
                75000, 50000),
            sampleHallBooking(2, 3, "Jamuna Room", 12, "204", "Hourly", Json::array({"2:30 PM", "4:00 PM"}),
                "2024-03-09", "2024-03-09", 1800, 1800),
            sampleHallBooking(3, 2, "Meghna Hall", 13, "305", "Daily", Json(), "2024-04-01", "2024-04-02",
                Json(), Json()),
        }));

    routes.get(QStringLiteral("/api/booked-room"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("booked_rooms"));
    });
    // Only reads the store although it is a POST; the hall and the type come as form fields.
    routes.post(QStringLiteral("/api/get-rent"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<qint64> hallId = wholeNumber(req.field(QStringLiteral("hall_id")));
        // A missing type becomes an empty text, which equals neither "Hourly" nor "Daily" and so
        // ends in the refusal below.
        const std::string type = req.field(QStringLiteral("type")).value_or(QString()).toStdString();
        for (const Json &rent : store.table("hall_rents")) {
            // `hallId` is tested before it is read, so a missing or malformed id matches no row.
            // The first row that fits both hall and type wins.
            if (hallId && rent.value("hall_id", Json()) == *hallId && rent.value("type", Json()) == type) {
                const Json amount = rent.value("rent", Json());
                // The amount goes out as text: 25000 becomes "25000". A rent row without an amount
                // still answers 200 with null, whereas a hall with no such row gets the 422 below.
                return HttpResponse::json(200,
                    {{"rent", amount.is_number_integer() ? Json(std::to_string(amount.get<qint64>())) : Json()}});
            }
        }
        return hallbookingsRefused("No rent is set for this hall and booking type.");
    });
    routes.get(QStringLiteral("/api/hall-bookings"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("hall_bookings"));
    });
    routes.post(QStringLiteral("/api/hall-bookings"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json row = Json::object();
        // The row reaches the table only after readBooking has accepted it, so a refused form
        // stores nothing.
        if (const auto error = readBooking(store, req, row))
            return hallbookingsRefused(*error);
        store.insert("hall_bookings", row);
        return HttpResponse::json(200, {{"message", "Hall Booking Created Successfully"}});
    });
    routes.del(QStringLiteral("/api/hall-bookings/{id}"),
        [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // The result of the removal tells whether the booking existed, so deleting the same id
            // a second time answers 404.
            if (!store.removeById("hall_bookings", p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}, {"error", "Not Found"}});
            return HttpResponse::json(200, {{"message", "Hall Booking Deleted Successfully"}});
        });
}
