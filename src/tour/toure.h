#pragma once

#include "core/record.h"

// The tours of the hotel: the rows of the tour list and one tour with its participants.
namespace toure {

// One row of the tour list (GET /api/tours): the tour with its guide's and package's names.
struct AllToure {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> guideId;
    std::optional<QString> type; // "Daily", "Hourly" or "Package"
    std::optional<QString> tourPackageId;
    std::optional<QString> duration;
    std::optional<QString> charge;
    std::optional<QString> name; // the guide's
    std::optional<QString> package; // the package's name

    static constexpr auto fields()
    {
        using R = AllToure;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("guide_id", &R::guideId), record::field("type", &R::type),
            record::field("tour_package_id", &R::tourPackageId),
            record::field("duration", &R::duration), record::field("charge", &R::charge),
            record::field("name", &R::name), record::field("package", &R::package));
    }
    BRINMOOR_RECORD(AllToure)
};

// The tour inside its details: the list row's keys, but the package's id and name are taken as
// whatever JSON value came (the service may send a number, or an object, there).
struct Tour {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> guideId;
    std::optional<QString> type;
    Json tourPackageId;
    std::optional<QString> duration;
    std::optional<QString> charge;
    std::optional<QString> name;
    Json package;

    static constexpr auto fields()
    {
        using R = Tour;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("guide_id", &R::guideId), record::field("type", &R::type),
            record::field("tour_package_id", &R::tourPackageId),
            record::field("duration", &R::duration), record::field("charge", &R::charge),
            record::field("name", &R::name), record::field("package", &R::package));
    }
    BRINMOOR_RECORD(Tour)
};

// One participant row of a tour: a booked room, how many persons, their names and what it paid,
// all as typed.
struct User {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> tourId;
    std::optional<QString> bookingId;
    std::optional<QString> roomId;
    std::optional<QString> person;
    std::optional<QString> names;
    std::optional<QString> paid;
    std::optional<QString> number; // the room number

    static constexpr auto fields()
    {
        using R = User;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("tour_id", &R::tourId), record::field("booking_id", &R::bookingId),
            record::field("room_id", &R::roomId), record::field("person", &R::person),
            record::field("names", &R::names), record::field("paid", &R::paid),
            record::field("number", &R::number));
    }
    BRINMOOR_RECORD(User)
};

// One tour with its participants (GET /api/tours/<id>): "tour" an object, "users" an array.
struct Singletoredetails {
    Tour tour;
    QList<User> users;

    static constexpr auto fields()
    {
        using R = Singletoredetails;
        return record::fields(record::field("tour", &R::tour), record::field("users", &R::users));
    }
    BRINMOOR_RECORD(Singletoredetails)
};

// The reply of GET /api/tours: a JSON array of tour rows, in reply order. No value when the text
// is not such an array or a field is of another kind; `error` gets the reason.
std::optional<QList<AllToure>> allToureFromJson(const QByteArray &text, QString *error = nullptr);

// The reply of GET /api/tours/<id>.
std::optional<Singletoredetails> singletoredetailsFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace toure
