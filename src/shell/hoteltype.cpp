#include "shell/hoteltype.h"

namespace signup {

HotelType HotelType::fromJson(const Json &json)
{
    return HotelType {optInt(json, "id"), optText(json, "name")};
}

std::optional<QList<HotelType>> hotelTypeFromJson(const QByteArray &text, QString *error)
{
    return decodeList<HotelType>(text, &HotelType::fromJson, error);
}

} // namespace signup
