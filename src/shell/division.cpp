#include "shell/division.h"

namespace signup {

Division Division::fromJson(const Json &json)
{
    return Division {optInt(json, "id"), optText(json, "name")};
}

std::optional<QList<Division>> divisionFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Division>(text, &Division::fromJson, error);
}

} // namespace signup
