#pragma once

#include "core/lookupentry.h"

// The table booking form's own look-up; the order form has one of the same name and another
// shape (restaurant/roomtableinfo.h), hence the enclosing namespace.
namespace tablebooking::roomtableinfo {

// A room or a table that a booking can name: its id, and the number the drop-downs show.
using Room = lookupentry::Room;

// Everything a booking can name (GET /api/table-bookings/room-table-info). Both arrays are
// required: a reply without "tables" or "rooms" fails.
struct Roomtableinfo {
    QList<Room> tables;
    QList<Room> rooms;

    static constexpr auto fields()
    {
        using R = Roomtableinfo;
        return record::fields(record::field<record::ListReply<Room>>("tables", &R::tables),
            record::field<record::ListReply<Room>>("rooms", &R::rooms));
    }
    BRINMOOR_RECORD(Roomtableinfo)
};

// The reply of the look-up, one JSON object.
std::optional<Roomtableinfo> roomtableinfoFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace tablebooking::roomtableinfo
