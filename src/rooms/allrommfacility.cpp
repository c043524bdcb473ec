#include "rooms/allrommfacility.h"

namespace allroomfacility {

Allrommfacility Allrommfacility::fromJson(const Json &json)
{
    Allrommfacility r;
    r.id = optInt(json, "id");
    r.charge = optText(json, "charge");
    r.facility = optText(json, "facility");
    r.number = optText(json, "number");
    return r;
}

Json Allrommfacility::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["charge"] = jsonOf(charge);
    json["facility"] = jsonOf(facility);
    json["number"] = jsonOf(number);
    return json;
}

std::optional<QList<Allrommfacility>> allrommfacilityFromJson(
    const QByteArray &text, QString *error)
{
    return decodeList<Allrommfacility>(text, &Allrommfacility::fromJson, error);
}

} // namespace allroomfacility
