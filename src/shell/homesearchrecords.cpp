#include "shell/homesearchrecords.h"

namespace homesearch {

SearchRow SearchRow::read(const Json &obj)
{
    SearchRow row;
    row.name = optText(obj, "name");
    row.email = optText(obj, "email");
    row.phone = optText(obj, "phone");
    row.address = optText(obj, "address");
    row.room = optInt(obj, "room");
    row.adult = optInt(obj, "adult");
    row.children = optInt(obj, "children");
    row.total = optInt(obj, "total");
    return row;
}

Json SearchRow::toJson() const
{
    Json out = Json::object();
    out["name"] = jsonOf(name);
    out["email"] = jsonOf(email);
    out["phone"] = jsonOf(phone);
    out["address"] = jsonOf(address);
    out["room"] = jsonOf(room);
    out["adult"] = jsonOf(adult);
    out["children"] = jsonOf(children);
    out["total"] = jsonOf(total);
    return out;
}

std::optional<QList<CombainHotelSearch>> combainHotelSearchFromJson(
    const QByteArray &body, QString *error)
{
    return decodeList<CombainHotelSearch>(body, &CombainHotelSearch::fromJson, error);
}

std::optional<QList<HotelBookingSearch>> hotelbookingSearchFromJson(
    const QByteArray &body, QString *error)
{
    return decodeList<HotelBookingSearch>(body, &HotelBookingSearch::fromJson, error);
}

std::optional<QList<BrinmoorBookingsearch>> brinmoorbookingSearchFromJson(
    const QByteArray &body, QString *error)
{
    return decodeList<BrinmoorBookingsearch>(body, &BrinmoorBookingsearch::fromJson, error);
}

std::optional<QList<ResturentHistorySearch>> resturentSearchhistoryFromJson(
    const QByteArray &body, QString *error)
{
    return decodeList<ResturentHistorySearch>(body, &ResturentHistorySearch::fromJson, error);
}

} // namespace homesearch
