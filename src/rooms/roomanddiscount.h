#pragma once

#include "core/json.h"
#include "core/recorddecl.h"

#include <QList>
#include <QString>

#include <optional>

// The tables (fields()) of these records stand in roomanddiscount.cpp, the one place that reads
// them, so that this header does not bring the name `record` into the files that include it.
namespace room_and_discount {

// One of the hotel's discounts as the look-up gives it.
struct Discount {
    std::optional<qint64> id;
    std::optional<QString> discount; // its display text

    static constexpr auto fields();
    BRINMOOR_RECORD(Discount)
};

// One room as the look-up gives it.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static constexpr auto fields();
    BRINMOOR_RECORD(Room)
};

// The reply of GET /api/room-discount-info: what the room-discount forms offer, in reply order.
// Both arrays must be there.
struct RooomAndDiscount {
    QList<Discount> discounts;
    QList<Room> rooms;

    static constexpr auto fields();
    BRINMOOR_RECORD(RooomAndDiscount)
};

// One JSON object; no value (and a reason in `error`) when it does not decode.
std::optional<RooomAndDiscount> rooomAndDiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace room_and_discount
