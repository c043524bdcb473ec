#pragma once

#include "core/record.h"

#include <QMetaType>

namespace alltablebooking {

// One table booking as the service lists it (GET /api/table-bookings): a restaurant table booked
// for a hotel room on a date, from a start time, for a duration. "date" is required: a booking
// without one, or with one that is not an ISO date or date-time, fails the whole reply.
// "user_id" and "name" are kept as they arrive, whatever their JSON kind; "number" is the room's
// number and "table" the table's, joined in by the service.
struct Alltablebooking {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> tableId;
    Json userId;
    std::optional<QString> number;
    QDate date;
    std::optional<QString> startTime;
    std::optional<qint64> duration;
    std::optional<qint64> status;
    Json name;
    std::optional<QString> table;

    static constexpr auto fields()
    {
        using R = Alltablebooking;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("table_id", &R::tableId), record::field("user_id", &R::userId),
            record::field("number", &R::number), record::field("date", &R::date),
            record::field("start_time", &R::startTime), record::field("duration", &R::duration),
            record::field("status", &R::status), record::field("name", &R::name),
            record::field("table", &R::table));
    }
    BRINMOOR_RECORD(Alltablebooking)
};

// The reply of GET /api/table-bookings: a JSON array of booking objects, in array order.
std::optional<QList<Alltablebooking>> alltablebookingFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace alltablebooking

// The booking update page is opened with a copy of its row.
Q_DECLARE_METATYPE(alltablebooking::Alltablebooking)
