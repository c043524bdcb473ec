#include "shell/hoteluserroles.h"

namespace signup {

Datum Datum::fromJson(const Json &json)
{
    return Datum {optText(json, "name")};
}

Json Datum::toJson() const
{
    Json json = Json::object();
    json["name"] = jsonOf(name);
    return json;
}

HotelUserroles HotelUserroles::fromJson(const Json &json)
{
    HotelUserroles roles;
    for (const Json &element : reqArray(json, "data")) {
        if (!element.is_object())
            throw DecodeError("a role is not an object");
        roles.data.append(Datum::fromJson(element));
    }
    return roles;
}

Json HotelUserroles::toJson() const
{
    Json array = Json::array();
    for (const Datum &d : data)
        array.push_back(d.toJson());
    Json json = Json::object();
    json["data"] = std::move(array);
    return json;
}

std::optional<HotelUserroles> hotelUserrolesFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<HotelUserroles>(text, &HotelUserroles::fromJson, error);
}

} // namespace signup
