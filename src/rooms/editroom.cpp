#include "rooms/editroom.h"

namespace editroom {

namespace {

QList<RoomPhotoElement> elements(const Json &array)
{
    QList<RoomPhotoElement> out;
    for (const Json &element : array) {
        if (!element.is_object())
            throw DecodeError("a room photo or video is not an object");
        out.append(RoomPhotoElement::fromJson(element));
    }
    return out;
}

Json elementsJson(const QList<RoomPhotoElement> &list)
{
    Json array = Json::array();
    for (const RoomPhotoElement &e : list)
        array.push_back(e.toJson());
    return array;
}

} // namespace

Room Room::fromJson(const Json &json)
{
    Room r;
    r.id = optInt(json, "id");
    r.hotelId = optInt(json, "hotel_id");
    r.number = optText(json, "number");
    r.type = optText(json, "type");
    r.beds = optText(json, "beds");
    r.rate = optInt(json, "rate");
    r.facing = optText(json, "facing");
    r.situate = optText(json, "situate");
    r.area = anyValue(json, "area");
    r.bath = anyValue(json, "bath");
    r.description = anyValue(json, "description");
    r.photo = optText(json, "photo");
    r.occupancy = optInt(json, "occupancy");
    return r;
}

Json Room::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["hotel_id"] = jsonOf(hotelId);
    json["number"] = jsonOf(number);
    json["type"] = jsonOf(type);
    json["beds"] = jsonOf(beds);
    json["rate"] = jsonOf(rate);
    json["facing"] = jsonOf(facing);
    json["situate"] = jsonOf(situate);
    json["area"] = area;
    json["bath"] = bath;
    json["description"] = description;
    json["photo"] = jsonOf(photo);
    json["occupancy"] = jsonOf(occupancy);
    return json;
}

RoomPhotoElement RoomPhotoElement::fromJson(const Json &json)
{
    RoomPhotoElement e;
    e.id = optInt(json, "id");
    e.hotelId = optInt(json, "hotel_id");
    e.roomId = optInt(json, "room_id");
    e.photo = optText(json, "photo");
    e.video = optText(json, "video");
    return e;
}

Json RoomPhotoElement::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["hotel_id"] = jsonOf(hotelId);
    json["room_id"] = jsonOf(roomId);
    json["photo"] = jsonOf(photo);
    json["video"] = jsonOf(video);
    return json;
}

EditRoom EditRoom::fromJson(const Json &json)
{
    EditRoom r;
    r.room = Room::fromJson(reqObject(json, "room"));
    r.roomVideos = elements(reqArray(json, "roomVideos"));
    r.roomPhotos = elements(reqArray(json, "roomPhotos"));
    return r;
}

Json EditRoom::toJson() const
{
    Json json = Json::object();
    json["room"] = room.toJson();
    json["roomVideos"] = elementsJson(roomVideos);
    json["roomPhotos"] = elementsJson(roomPhotos);
    return json;
}

std::optional<EditRoom> editRoomFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<EditRoom>(text, &EditRoom::fromJson, error);
}

} // namespace editroom
