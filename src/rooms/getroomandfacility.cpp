#include "rooms/getroomandfacility.h"

namespace gelroomandfacility {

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

Getroomandfacility Getroomandfacility::fromJson(const Json &json)
{
    Getroomandfacility r;
    r.facility = objectsOf<Facility>(reqArray(json, "facility"));
    r.rooms = objectsOf<Room>(reqArray(json, "rooms"));
    return r;
}

Json Getroomandfacility::toJson() const
{
    Json json = Json::object();
    json["facility"] = jsonArrayOf(facility);
    json["rooms"] = jsonArrayOf(rooms);
    return json;
}

std::optional<Getroomandfacility> getroomandfacilityFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<Getroomandfacility>(text, &Getroomandfacility::fromJson, error);
}

} // namespace gelroomandfacility
