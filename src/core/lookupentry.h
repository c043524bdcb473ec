#pragma once

#include "core/record.h"

// The entries of the look-up lists that come inside a form's look-up record (the car park's
// parking info, the tours' helper info, the room-facility, order and table-booking look-ups, the
// hotel profile's places): offered in a drop-down by their text, sent by their id. Every field
// may be absent (missing or null in the reply).
namespace lookupentry {

// An entry offered by its name: a guide, a tour package, a vehicle category, a facility, a place.
struct Named {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Named::id), record::field("name", &Named::name));
    }
    BRINMOOR_RECORD(Named)
};

// A room (or a restaurant table), offered by its number.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Room::id), record::field("number", &Room::number));
    }
    BRINMOOR_RECORD(Room)
};

// The text a drop-down offers and finds an entry by.
inline const std::optional<QString> &nameOf(const Named &entry)
{
    return entry.name;
}

inline const std::optional<QString> &numberOf(const Room &room)
{
    return room.number;
}

} // namespace lookupentry
