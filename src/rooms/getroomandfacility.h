#pragma once

#include "core/lookupentry.h"

#include <QList>
#include <QString>

#include <optional>

// What the new room-facility form chooses from (GET /api/room-facility-info): the hotel's
// facilities and its rooms.
namespace gelroomandfacility {

// One of the hotel's facilities.
using Facility = lookupentry::Named;

// One of the hotel's rooms.
using Room = lookupentry::Room;

// "facility" and "rooms" must both be arrays (absent and null fail the reply).
struct Getroomandfacility {
    QList<Facility> facility;
    QList<Room> rooms;

    static constexpr auto fields()
    {
        using R = Getroomandfacility;
        return record::fields(record::field<record::ListReply<Facility>>("facility", &R::facility),
            record::field<record::ListReply<Room>>("rooms", &R::rooms));
    }
    BRINMOOR_RECORD(Getroomandfacility)
};

// One JSON object to a Getroomandfacility; no value (and a reason in `error`) when it cannot be
// decoded.
std::optional<Getroomandfacility> getroomandfacilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace gelroomandfacility
