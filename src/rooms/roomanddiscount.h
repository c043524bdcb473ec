#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace room_and_discount {

// One of the hotel's discounts as the look-up gives it.
struct Discount {
    std::optional<qint64> id;
    std::optional<QString> discount; // its display text

    static Discount fromJson(const Json &json);
    Json toJson() const; // "id", "discount"

    bool operator==(const Discount &other) const = default;
};

// One room as the look-up gives it.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static Room fromJson(const Json &json);
    Json toJson() const; // "id", "number"

    bool operator==(const Room &other) const = default;
};

// The reply of GET /api/room-discount-info: what the room-discount forms offer, in reply order.
struct RooomAndDiscount {
    QList<Discount> discounts;
    QList<Room> rooms;

    static RooomAndDiscount fromJson(const Json &json);
    Json toJson() const; // "discounts", "rooms"

    bool operator==(const RooomAndDiscount &other) const = default;
};

// One JSON object; no value (and a reason in `error`) when it does not decode.
std::optional<RooomAndDiscount> rooomAndDiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace room_and_discount
