#pragma once

#include "core/lookupentry.h"

#include <QList>
#include <QString>

#include <optional>

// One stored room facility as the update form loads it (GET /api/room-facilities/<id>), with the
// facilities and rooms to choose from.
namespace editroomfacility {

struct RoomFacility {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<qint64> facilityId;
    std::optional<QString> charge; // "Yes" or "No"

    static constexpr auto fields()
    {
        using R = RoomFacility;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("room_id", &R::roomId), record::field("facility_id", &R::facilityId),
            record::field("charge", &R::charge));
    }
    BRINMOOR_RECORD(RoomFacility)
};

// One of the hotel's facilities.
using Facility = lookupentry::Named;

// One of the hotel's rooms.
using Room = lookupentry::Room;

// "roomFacility" must be an object, "facility" and "rooms" arrays (absent and null fail).
struct EditRoomFacility {
    RoomFacility roomFacility;
    QList<Facility> facility;
    QList<Room> rooms;

    static constexpr auto fields()
    {
        using R = EditRoomFacility;
        return record::fields(record::field("roomFacility", &R::roomFacility),
            record::field<record::ListReply<Facility>>("facility", &R::facility),
            record::field<record::ListReply<Room>>("rooms", &R::rooms));
    }
    BRINMOOR_RECORD(EditRoomFacility)
};

// One JSON object to an EditRoomFacility; no value (and a reason in `error`) when it cannot be
// decoded.
std::optional<EditRoomFacility> editRoomFacilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace editroomfacility
