#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allsingleroombooking {

// One current booking of a room, as the room board receives it. (The booking record that the
// update and check-out tab sets load is another type of the same name.)
struct Booking {
    std::optional<qint64> id;
    std::optional<qint64> roomId;
    std::optional<qint64> status; // read and kept; a room with any entry counts as booked
    std::optional<qint64> bookingId; // what the update and check-out tab sets load

    static constexpr auto fields()
    {
        using R = Booking;
        return record::fields(record::field("id", &R::id), record::field("room_id", &R::roomId),
            record::field("status", &R::status), record::field("booking_id", &R::bookingId));
    }
    BRINMOOR_RECORD(Booking)
};

// One room of the hotel with its current bookings (GET /api/bookings). Every value but
// "bookings" may be absent or null; a value of another type, or a missing "bookings", fails the
// whole reply.
struct Allsingleroombooking {
    std::optional<qint64> id;
    std::optional<QString> number; // shown on the tile
    std::optional<qint64> rate; // the rent, shown by the details sheet
    std::optional<QString> type; // the room type's name
    std::optional<QString> situate;
    std::optional<QString> facing;
    std::optional<QString> beds;
    QList<Booking> bookings; // empty when the room is free

    static constexpr auto fields()
    {
        using R = Allsingleroombooking;
        return record::fields(record::field("id", &R::id), record::field("number", &R::number),
            record::field("rate", &R::rate), record::field("type", &R::type),
            record::field("situate", &R::situate), record::field("facing", &R::facing),
            record::field("beds", &R::beds), record::field("bookings", &R::bookings));
    }
    BRINMOOR_RECORD(Allsingleroombooking)

    // A room with at least one current booking, whatever the bookings' status.
    bool isBooked() const { return !bookings.isEmpty(); }
    // The booking the update and check-out tab sets open for a booked room: the "booking_id" of
    // the first entry, in the service's order, as decimal text. Nothing when the room is free or
    // that entry has no booking id.
    std::optional<QString> firstBookingId() const;
};

// A JSON array of rooms, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allsingleroombooking>> allsingleroombookingFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allsingleroombooking

Q_DECLARE_METATYPE(allsingleroombooking::Allsingleroombooking)
