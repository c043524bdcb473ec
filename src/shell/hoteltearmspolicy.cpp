#include "shell/hoteltearmspolicy.h"

namespace signup {

HotelTearmspolicy HotelTearmspolicy::fromJson(const Json &json)
{
    HotelTearmspolicy t;
    t.id = optInt(json, "id");
    t.name = optText(json, "name");
    t.priority = optText(json, "priority");
    t.text = optText(json, "text");
    t.photo = anyValue(json, "photo");
    t.type = optText(json, "type");
    return t;
}

Json HotelTearmspolicy::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["name"] = jsonOf(name);
    json["priority"] = jsonOf(priority);
    json["text"] = jsonOf(text);
    json["photo"] = photo;
    json["type"] = jsonOf(type);
    return json;
}

std::optional<HotelTearmspolicy> hotelTearmspolicyFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<HotelTearmspolicy>(text, &HotelTearmspolicy::fromJson, error);
}

} // namespace signup
