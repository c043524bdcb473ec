#pragma once

#include "core/record.h"

namespace editparking {

// The parking inside the single-record reply: the list row's fields up to "status", without the
// room number and the two names (allparking::Allparking adds them).
struct Parking {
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
    std::optional<QString> status; // "1" in, "2" out

    static constexpr auto fields()
    {
        using R = Parking;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("vehicle_category_id", &R::vehicleCategoryId),
            record::field("charge_id", &R::chargeId), record::field("ticket", &R::ticket),
            record::field("vehicle", &R::vehicle),
            record::field("registration_number", &R::registrationNumber),
            record::field("in_time", &R::inTime), record::field("out_time", &R::outTime),
            record::field("room_id", &R::roomId), record::field("user_id", &R::userId),
            record::field("booking_id", &R::bookingId), record::field("remark", &R::remark),
            record::field("method", &R::method), record::field("charge", &R::charge),
            record::field("paid", &R::paid), record::field("status", &R::status));
    }
    BRINMOOR_RECORD(Parking)
};

// One charge of the single-record reply (decoded, shown nowhere).
struct Charge {
    std::optional<qint64> id;
    std::optional<QString> type;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Charge::id), record::field("type", &Charge::type));
    }
    BRINMOOR_RECORD(Charge)
};

// The reply of GET /api/parkings/<id>: "parking" must be an object and "charges" an array.
struct EditParking {
    Parking parking;
    QList<Charge> charges;

    static constexpr auto fields()
    {
        return record::fields(record::field("parking", &EditParking::parking),
            record::field("charges", &EditParking::charges));
    }
    BRINMOOR_RECORD(EditParking)
};

// One JSON object (not an array) into an EditParking; no value when it breaks a rule.
std::optional<EditParking> editParkingFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace editparking
