#pragma once

#include "core/record.h"

namespace allhallbooking {

// One hall booking as the service lists it (GET /api/hall-bookings). The outside customer's
// details and the two times of an hourly booking are held as they arrive, whatever their JSON
// kind; the two dates are required and keep the calendar date written in them. The hall's name
// and the booked room's number are joined in by the service.
struct Allhallbooking {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> hallId;
    std::optional<QString> type; // "In House" or "Outside"
    std::optional<qint64> bookingId;
    std::optional<qint64> roomId;
    Json name;
    Json phone;
    Json email;
    Json address;
    std::optional<QString> bookingType; // "Daily" or "Hourly"
    Json startTime;
    Json endTime;
    QDate startDate;
    QDate endDate;
    std::optional<qint64> rent;
    std::optional<QString> paymentMethod;
    std::optional<qint64> paid;
    std::optional<QString> hall;
    std::optional<QString> number;

    static constexpr auto fields()
    {
        using R = Allhallbooking;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("hall_id", &R::hallId), record::field("type", &R::type),
            record::field("booking_id", &R::bookingId), record::field("room_id", &R::roomId),
            record::field("name", &R::name), record::field("phone", &R::phone),
            record::field("email", &R::email), record::field("address", &R::address),
            record::field("booking_type", &R::bookingType),
            record::field("start_time", &R::startTime), record::field("end_time", &R::endTime),
            record::field("start_date", &R::startDate), record::field("end_date", &R::endDate),
            record::field("rent", &R::rent), record::field("payment_method", &R::paymentMethod),
            record::field("paid", &R::paid), record::field("hall", &R::hall),
            record::field("number", &R::number));
    }
    BRINMOOR_RECORD(Allhallbooking)
};

// The reply of GET /api/hall-bookings: a JSON array of booking objects, in array order. No value
// when the text is not such an array, a typed value is of another kind, or a booking's
// "start_date" or "end_date" is missing or not a date; `error` gets the reason.
std::optional<QList<Allhallbooking>> allhallbookingFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allhallbooking
