#pragma once

#include "core/json.h"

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

    static RoomFacility fromJson(const Json &json);
    // "id", "hotel_id", "room_id", "facility_id", "charge".
    Json toJson() const;

    bool operator==(const RoomFacility &other) const = default;
};

// One of the hotel's facilities.
struct Facility {
    std::optional<qint64> id;
    std::optional<QString> name;

    static Facility fromJson(const Json &json);
    // "id", "name".
    Json toJson() const;

    bool operator==(const Facility &other) const = default;
};

// One of the hotel's rooms.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static Room fromJson(const Json &json);
    // "id", "number".
    Json toJson() const;

    bool operator==(const Room &other) const = default;
};

struct EditRoomFacility {
    RoomFacility roomFacility;
    QList<Facility> facility;
    QList<Room> rooms;

    // Throws DecodeError when "roomFacility" is not an object, or "facility" or "rooms" not an
    // array (absent and null included), or when a value inside has the wrong type.
    static EditRoomFacility fromJson(const Json &json);
    // "roomFacility", "facility", "rooms", nested records through their own toJson.
    Json toJson() const;

    bool operator==(const EditRoomFacility &other) const = default;
};

// One JSON object to an EditRoomFacility; no value (and a reason in `error`) when it cannot be
// decoded.
std::optional<EditRoomFacility> editRoomFacilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace editroomfacility
