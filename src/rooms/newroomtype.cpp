#include "rooms/newroomtype.h"

namespace newroomtype {

NewRoomtype NewRoomtype::fromJson(const Json &json)
{
    return NewRoomtype {optText(json, "type")};
}

Json NewRoomtype::toJson() const
{
    Json json = Json::object();
    json["type"] = jsonOf(type);
    return json;
}

std::optional<QList<NewRoomtype>> newRoomtypeFromJson(const QByteArray &text, QString *error)
{
    return decodeList<NewRoomtype>(text, &NewRoomtype::fromJson, error);
}

} // namespace newroomtype
