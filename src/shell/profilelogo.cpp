#include "shell/profilelogo.h"

Profilelogo Profilelogo::fromJson(const Json &json)
{
    Profilelogo p;
    p.logo = optText(json, "logo");
    return p;
}

Json Profilelogo::toJson() const
{
    Json json = Json::object();
    json["logo"] = jsonOf(logo);
    return json;
}

std::optional<Profilelogo> profilelogoFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<Profilelogo>(text, &Profilelogo::fromJson, error);
}
