#include "rooms/editroomdiscount.h"

#include "core/isodate.h"

namespace editroomdiscount {

RoomDiscount RoomDiscount::fromJson(const Json &json)
{
    RoomDiscount r;
    r.id = optInt(json, "id");
    r.hotelId = optInt(json, "hotel_id");
    r.roomId = optInt(json, "room_id");
    r.discountId = optInt(json, "discount_id");
    r.startDate = isodate::reqDate(json, "start_date");
    r.endDate = isodate::reqDate(json, "end_date");
    return r;
}

Json RoomDiscount::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["hotel_id"] = jsonOf(hotelId);
    json["room_id"] = jsonOf(roomId);
    json["discount_id"] = jsonOf(discountId);
    json["start_date"] = isodate::jsonOf(startDate);
    json["end_date"] = isodate::jsonOf(endDate);
    return json;
}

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

EditRoomdiscount EditRoomdiscount::fromJson(const Json &json)
{
    EditRoomdiscount r;
    r.roomDiscount = RoomDiscount::fromJson(reqObject(json, "roomDiscount"));
    r.discounts = objectsOf<Discount>(reqArray(json, "discounts"));
    r.rooms = objectsOf<Room>(reqArray(json, "rooms"));
    return r;
}

Json EditRoomdiscount::toJson() const
{
    Json json = Json::object();
    json["roomDiscount"] = roomDiscount.toJson();
    json["discounts"] = jsonArrayOf(discounts);
    json["rooms"] = jsonArrayOf(rooms);
    return json;
}

std::optional<EditRoomdiscount> editRoomdiscountFromJson(const QByteArray &text, QString *error)
{
    return decodeObject<EditRoomdiscount>(text, &EditRoomdiscount::fromJson, error);
}

} // namespace editroomdiscount
