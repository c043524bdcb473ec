#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace editroom {

// One room as GET /api/rooms/<id> gives it: the keys of the room list, except that "area", "bath"
// and "description" are taken as they come (text or null).
struct Room {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> number;
    std::optional<QString> type;
    std::optional<QString> beds;
    std::optional<qint64> rate;
    std::optional<QString> facing;
    std::optional<QString> situate;
    Json area;
    Json bath;
    Json description;
    std::optional<QString> photo;
    std::optional<qint64> occupancy;

    static Room fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const Room &other) const = default;
};

// One photo or one video of a room; deleted by its own id.
struct RoomPhotoElement {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<QString> photo; // the image address of a photo
    std::optional<QString> video; // the video's id at the public video service

    static RoomPhotoElement fromJson(const Json &json);
    Json toJson() const; // "id", "hotel_id", "room_id", "photo", "video"

    bool operator==(const RoomPhotoElement &other) const = default;
};

// The reply for one room: the room, its videos and its photos, each in the order of the reply.
struct EditRoom {
    Room room;
    QList<RoomPhotoElement> roomVideos;
    QList<RoomPhotoElement> roomPhotos;

    // "room", "roomVideos" and "roomPhotos" must all be there.
    static EditRoom fromJson(const Json &json);
    Json toJson() const; // "room", "roomVideos", "roomPhotos"

    bool operator==(const EditRoom &other) const = default;
};

// A JSON object text to the reply for one room; no value (and a reason) when it fails.
std::optional<EditRoom> editRoomFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace editroom
