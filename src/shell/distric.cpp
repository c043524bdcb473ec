#include "shell/distric.h"

namespace signup {

Json idAndNameJson(const std::optional<qint64> &id, const std::optional<QString> &name)
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["name"] = jsonOf(name);
    return json;
}

Distric Distric::fromJson(const Json &json)
{
    return Distric {optInt(json, "id"), optText(json, "name")};
}

std::optional<QList<Distric>> districFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Distric>(text, &Distric::fromJson, error);
}

} // namespace signup
