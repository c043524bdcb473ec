#pragma once

#include "core/record.h"

namespace allparking {

// One row of the parking list (GET /api/parkings). The forms work with the category's and the
// charge type's names ("name", "type"), not with the ids the row carries; the ticket and the in
// time are issued by the service and never sent back. Every field may be absent.
struct Allparking {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> vehicleCategoryId;
    std::optional<QString> chargeId;
    std::optional<QString> ticket;
    std::optional<QString> vehicle;
    std::optional<QString> registrationNumber;
    std::optional<QString> inTime;
    std::optional<QString> outTime;
    Json roomId;
    Json userId;
    Json bookingId;
    std::optional<QString> remark;
    std::optional<QString> method;
    std::optional<QString> charge;
    std::optional<QString> paid;
    std::optional<QString> status;
    Json number; // the room's number; any value, shown as text
    std::optional<QString> type; // the charge type's name
    std::optional<QString> name; // the vehicle category's name

    static constexpr auto fields()
    {
        using R = Allparking;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("vehicle_category_id", &R::vehicleCategoryId),
            record::field("charge_id", &R::chargeId), record::field("ticket", &R::ticket),
            record::field("vehicle", &R::vehicle),
            record::field("registration_number", &R::registrationNumber),
            record::field("in_time", &R::inTime), record::field("out_time", &R::outTime),
            record::field("room_id", &R::roomId), record::field("user_id", &R::userId),
            record::field("booking_id", &R::bookingId), record::field("remark", &R::remark),
            record::field("method", &R::method), record::field("charge", &R::charge),
            record::field("paid", &R::paid), record::field("status", &R::status),
            record::field("number", &R::number), record::field("type", &R::type),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(Allparking)
};

// The room number of a row as the pages show it: "" when absent or null, a text as it is, any
// other value in its text form.
QString roomNumberText(const Allparking &row);

// The reply of GET /api/parkings: a JSON array of rows, in array order. No value when the text is
// not such an array or a field holds a value of another type.
std::optional<QList<Allparking>> allparkingFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allparking

Q_DECLARE_METATYPE(allparking::Allparking)
