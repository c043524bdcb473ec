#pragma once

#include "core/lookupentry.h"

namespace roomtableinfo {

// A room or a table that the order form offers (GET /api/orders/other-info): its id, and the
// number the drop-downs show. Rooms and tables share the shape.
using Room = lookupentry::Room;

// The restaurant's VAT rate, as the text the order totals read ("15", "7.5").
struct Vat {
    std::optional<QString> percent;

    static constexpr auto fields() { return record::fields(record::field("percent", &Vat::percent)); }
    BRINMOOR_RECORD(Vat)
};

// What the order form offers: the tables, the rooms and the VAT rate. All three are required; a
// "vat" of null fails the reply.
struct OrderRoomTableinfo {
    QList<Room> tables;
    QList<Room> rooms;
    Vat vat;

    static constexpr auto fields()
    {
        using R = OrderRoomTableinfo;
        return record::fields(record::field<record::ListReply<Room>>("tables", &R::tables),
            record::field<record::ListReply<Room>>("rooms", &R::rooms),
            record::field("vat", &R::vat));
    }
    BRINMOOR_RECORD(OrderRoomTableinfo)
};

// The reply of GET /api/orders/other-info, one JSON object.
std::optional<OrderRoomTableinfo> orderRoomTableinfoFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace roomtableinfo
