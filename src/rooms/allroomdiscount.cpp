#include "rooms/allroomdiscount.h"

#include "core/isodate.h"

namespace allromdiscount {

Allroomdiscount Allroomdiscount::fromJson(const Json &json)
{
    Allroomdiscount r;
    r.id = optInt(json, "id");
    r.startDate = isodate::reqDate(json, "start_date");
    r.endDate = isodate::reqDate(json, "end_date");
    r.discount = optText(json, "discount");
    r.number = optText(json, "number");
    return r;
}

Json Allroomdiscount::toJson() const
{
    Json json = Json::object();
    json["id"] = jsonOf(id);
    json["start_date"] = isodate::jsonOf(startDate);
    json["end_date"] = isodate::jsonOf(endDate);
    json["discount"] = jsonOf(discount);
    json["number"] = jsonOf(number);
    return json;
}

std::optional<QList<Allroomdiscount>> allroomdiscountFromJson(
    const QByteArray &text, QString *error)
{
    return decodeList<Allroomdiscount>(text, &Allroomdiscount::fromJson, error);
}

} // namespace allromdiscount
