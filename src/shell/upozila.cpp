#include "shell/upozila.h"

namespace signup {

Upozila Upozila::fromJson(const Json &json)
{
    return Upozila {optInt(json, "id"), optText(json, "name")};
}

std::optional<QList<Upozila>> upozilaFromJson(const QByteArray &text, QString *error)
{
    return decodeList<Upozila>(text, &Upozila::fromJson, error);
}

} // namespace signup
