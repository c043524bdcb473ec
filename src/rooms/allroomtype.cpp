#include "rooms/allroomtype.h"

namespace allroomtype {

Allroomtype Allroomtype::fromJson(const Json &json)
{
    Allroomtype r;
    r.id = optInt(json, "id");
    r.hotelId = optInt(json, "hotel_id");
    r.type = optText(json, "type");
    return r;
}

Json Allroomtype::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["hotel_id"] = jsonOf(hotelId);
    json["type"] = jsonOf(type);
    return json;
}

std::optional<QList<Allroomtype>> allroomtypeFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Allroomtype>(text, &Allroomtype::fromJson, error);
}

} // namespace allroomtype
