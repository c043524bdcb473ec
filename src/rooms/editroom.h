#pragma once

#include "core/record.h"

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

    static constexpr auto fields()
    {
        using R = Room;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("number", &R::number), record::field("type", &R::type),
            record::field("beds", &R::beds), record::field("rate", &R::rate),
            record::field("facing", &R::facing), record::field("situate", &R::situate),
            record::field("area", &R::area), record::field("bath", &R::bath),
            record::field("description", &R::description), record::field("photo", &R::photo),
            record::field("occupancy", &R::occupancy));
    }
    BRINMOOR_RECORD(Room)
};

// One photo or one video of a room; deleted by its own id.
struct RoomPhotoElement {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<QString> photo; // the image address of a photo
    std::optional<QString> video; // the video's id at the public video service

    static constexpr auto fields()
    {
        using R = RoomPhotoElement;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("room_id", &R::roomId), record::field("photo", &R::photo),
            record::field("video", &R::video));
    }
    BRINMOOR_RECORD(RoomPhotoElement)
};

// The reply for one room: the room, its videos and its photos, each in the order of the reply.
// "room", "roomVideos" and "roomPhotos" must all be there.
struct EditRoom {
    Room room;
    QList<RoomPhotoElement> roomVideos;
    QList<RoomPhotoElement> roomPhotos;

    static constexpr auto fields()
    {
        using R = EditRoom;
        return record::fields(record::field("room", &R::room),
            record::field("roomVideos", &R::roomVideos),
            record::field("roomPhotos", &R::roomPhotos));
    }
    BRINMOOR_RECORD(EditRoom)
};

// A JSON object text to the reply for one room; no value (and a reason) when it fails.
std::optional<EditRoom> editRoomFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace editroom
