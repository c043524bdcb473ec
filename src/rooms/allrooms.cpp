#include "rooms/allrooms.h"

namespace allrooms {

Allrooms Allrooms::fromJson(const Json &json)
{
    Allrooms r;
    r.id = optInt(json, "id");
    r.hotelId = optInt(json, "hotel_id");
    r.number = optText(json, "number");
    r.type = optText(json, "type");
    r.beds = optText(json, "beds");
    r.rate = optInt(json, "rate");
    r.facing = optText(json, "facing");
    r.situate = optText(json, "situate");
    r.area = optText(json, "area");
    r.bath = optText(json, "bath");
    r.description = anyValue(json, "description");
    r.photo = optText(json, "photo");
    r.occupancy = optInt(json, "occupancy");
    return r;
}

Json Allrooms::toJson() const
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
    json["area"] = jsonOf(area);
    json["bath"] = jsonOf(bath);
    json["description"] = description;
    json["photo"] = jsonOf(photo);
    json["occupancy"] = jsonOf(occupancy);
    return json;
}

std::optional<QList<Allrooms>> allroomsFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Allrooms>(text, &Allrooms::fromJson, error);
}

} // namespace allrooms
