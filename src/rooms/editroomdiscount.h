#pragma once

#include "core/json.h"
#include "core/recorddecl.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The tables (fields()) of these records stand in editroomdiscount.cpp, the one place that reads
// them, so that this header does not bring the name `record` into the files that include it.
namespace editroomdiscount {

// One stored room discount, as GET /api/room-discounts/<id> gives it. Dates are written back as
// "yyyy-MM-dd".
struct RoomDiscount {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<qint64> discountId;
    QDate startDate; // required
    QDate endDate; // required

    static constexpr auto fields();
    BRINMOOR_RECORD(RoomDiscount)
};

// One of the hotel's discounts as the look-ups give it.
struct Discount {
    std::optional<qint64> id;
    std::optional<QString> discount; // its display text

    static constexpr auto fields();
    BRINMOOR_RECORD(Discount)
};

// One room as the look-ups give it.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static constexpr auto fields();
    BRINMOOR_RECORD(Room)
};

// The reply of GET /api/room-discounts/<id>: the room discount with the discounts and rooms to
// choose from; all three must be there.
struct EditRoomdiscount {
    RoomDiscount roomDiscount;
    QList<Discount> discounts;
    QList<Room> rooms;

    static constexpr auto fields();
    BRINMOOR_RECORD(EditRoomdiscount)
};

// One JSON object; no value (and a reason in `error`) when it does not decode.
std::optional<EditRoomdiscount> editRoomdiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace editroomdiscount
