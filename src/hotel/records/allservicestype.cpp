#include "hotel/records/allservicestype.h"

namespace hotelservices {

Allservicestype Allservicestype::fromJson(const Json &json)
{
    Allservicestype s;
    s.id = optInt(json, "id");
    s.name = optText(json, "name");
    s.charge_apply = optText(json, "charge_apply");
    return s;
}

Json Allservicestype::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["name"] = jsonOf(name);
    json["charge_apply"] = jsonOf(charge_apply);
    return json;
}

std::optional<QList<Allservicestype>> allservicestypeFromJson(
    const QByteArray &text, QString *error)
{
    return decodeList<Allservicestype>(text, &Allservicestype::fromJson, error);
}

} // namespace hotelservices
