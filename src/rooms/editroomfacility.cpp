#include "rooms/editroomfacility.h"

namespace editroomfacility {

RoomFacility RoomFacility::fromJson(const Json &json)
{
    RoomFacility r;
    r.id = optInt(json, "id");
    r.hotelId = optInt(json, "hotel_id");
    r.roomId = optInt(json, "room_id");
    r.facilityId = optInt(json, "facility_id");
    r.charge = optText(json, "charge");
    return r;
}

Json RoomFacility::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["hotel_id"] = jsonOf(hotelId);
    json["room_id"] = jsonOf(roomId);
    json["facility_id"] = jsonOf(facilityId);
    json["charge"] = jsonOf(charge);
    return json;
}

Facility Facility::fromJson(const Json &json)
{
    Facility r;
    r.id = optInt(json, "id");
    r.name = optText(json, "name");
    return r;
}

Json Facility::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["name"] = jsonOf(name);
    return json;
}

Room Room::fromJson(const Json &json)
{
    Room r;
    r.id = optInt(json, "id");
    r.number = optText(json, "number");
    return r;
}

Json Room::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["number"] = jsonOf(number);
    return json;
}

EditRoomFacility EditRoomFacility::fromJson(const Json &json)
{
    EditRoomFacility r;
    r.roomFacility = RoomFacility::fromJson(reqObject(json, "roomFacility"));
    r.facility = objectsOf<Facility>(reqArray(json, "facility"));
    r.rooms = objectsOf<Room>(reqArray(json, "rooms"));
    return r;
}

Json EditRoomFacility::toJson() const
{
    Json json = Json::object();
    json["roomFacility"] = roomFacility.toJson();
    json["facility"] = jsonArrayOf(facility);
    json["rooms"] = jsonArrayOf(rooms);
    return json;
}

std::optional<EditRoomFacility> editRoomFacilityFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<EditRoomFacility>(text, &EditRoomFacility::fromJson, error);
}

} // namespace editroomfacility
