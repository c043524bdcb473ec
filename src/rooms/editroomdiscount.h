#pragma once

#include "core/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace editroomdiscount {

// One stored room discount, as GET /api/room-discounts/<id> gives it.
struct RoomDiscount {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<qint64> discountId;
    QDate startDate; // required
    QDate endDate; // required

    static RoomDiscount fromJson(const Json &json);
    // "id", "hotel_id", "room_id", "discount_id", "start_date", "end_date"; dates "yyyy-MM-dd".
    Json toJson() const;

    bool operator==(const RoomDiscount &other) const = default;
};

// One of the hotel's discounts as the look-ups give it.
struct Discount {
    std::optional<qint64> id;
    std::optional<QString> discount; // its display text

    static Discount fromJson(const Json &json);
    Json toJson() const; // "id", "discount"

    bool operator==(const Discount &other) const = default;
};

// One room as the look-ups give it.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static Room fromJson(const Json &json);
    Json toJson() const; // "id", "number"

    bool operator==(const Room &other) const = default;
};

// The reply of GET /api/room-discounts/<id>: the room discount with the discounts and rooms to
// choose from.
struct EditRoomdiscount {
    RoomDiscount roomDiscount;
    QList<Discount> discounts;
    QList<Room> rooms;

    static EditRoomdiscount fromJson(const Json &json);
    Json toJson() const; // "roomDiscount", "discounts", "rooms"

    bool operator==(const EditRoomdiscount &other) const = default;
};

// One JSON object; no value (and a reason in `error`) when it does not decode.
std::optional<EditRoomdiscount> editRoomdiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace editroomdiscount
