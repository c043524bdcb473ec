#include "hotel/records/allpermission.h"

namespace hotelpermission {

Allpermission Allpermission::fromJson(const Json &json)
{
    Allpermission p;
    p.id = optInt(json, "id");
    p.name = optText(json, "name");
    p.guard_name = optText(json, "guard_name");
    return p;
}

Json Allpermission::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["name"] = jsonOf(name);
    json["guard_name"] = jsonOf(guard_name);
    return json;
}

std::optional<QList<Allpermission>> allpermissionFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Allpermission>(text, &Allpermission::fromJson, error);
}

} // namespace hotelpermission
