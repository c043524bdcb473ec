#include "rooms/singleroomrents.h"

namespace singleroomrents {

SingleRoomrents SingleRoomrents::fromJson(const Json &json)
{
    SingleRoomrents r;
    r.id = optInt(json, "id");
    r.roomId = optInt(json, "room_id");
    r.type = optText(json, "type");
    r.rent = optText(json, "rent");
    r.number = optText(json, "number");
    return r;
}

Json SingleRoomrents::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["room_id"] = jsonOf(roomId);
    json["type"] = jsonOf(type);
    json["rent"] = jsonOf(rent);
    json["number"] = jsonOf(number);
    return json;
}

std::optional<SingleRoomrents> singleRoomrentsFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<SingleRoomrents>(text, &SingleRoomrents::fromJson, error);
}

} // namespace singleroomrents
