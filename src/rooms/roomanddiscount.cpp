#include "rooms/roomanddiscount.h"

namespace room_and_discount {

Discount Discount::fromJson(const Json &json)
{
    return {optInt(json, "id"), optText(json, "discount")};
}

Json Discount::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["discount"] = jsonOf(discount);
    return json;
}

Room Room::fromJson(const Json &json)
{
    return {optInt(json, "id"), optText(json, "number")};
}

Json Room::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["number"] = jsonOf(number);
    return json;
}

RooomAndDiscount RooomAndDiscount::fromJson(const Json &json)
{
    RooomAndDiscount r;
    r.discounts = objectsOf<Discount>(reqArray(json, "discounts"));
    r.rooms = objectsOf<Room>(reqArray(json, "rooms"));
    return r;
}

Json RooomAndDiscount::toJson() const
{
    Json json = Json::object();
    json["discounts"] = jsonArrayOf(discounts);
    json["rooms"] = jsonArrayOf(rooms);
    return json;
}

std::optional<RooomAndDiscount> rooomAndDiscountFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<RooomAndDiscount>(text, &RooomAndDiscount::fromJson, error);
}

} // namespace room_and_discount
