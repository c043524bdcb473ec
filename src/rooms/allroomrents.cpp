#include "rooms/allroomrents.h"

namespace allroomrents {

Allroomrents Allroomrents::fromJson(const Json &json)
{
    Allroomrents r;
    r.id = optInt(json, "id");
    r.roomId = optInt(json, "room_id");
    r.type = optText(json, "type");
    r.rent = optText(json, "rent");
    r.number = optText(json, "number");
    return r;
}

Json Allroomrents::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["room_id"] = jsonOf(roomId);
    json["type"] = jsonOf(type);
    json["rent"] = jsonOf(rent);
    json["number"] = jsonOf(number);
    return json;
}

std::optional<QList<Allroomrents>> allroomrentsFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Allroomrents>(text, &Allroomrents::fromJson, error);
}

} // namespace allroomrents
