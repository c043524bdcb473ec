#include "rooms/roomrenttype.h"

namespace roomrenttype {

RoomRenttype RoomRenttype::fromJson(const Json &json)
{
    return RoomRenttype {optText(json, "name")};
}

std::optional<QList<RoomRenttype>> roomRenttypeFromJson(const QByteArray &text, QString *error)
{
    return decodeList<RoomRenttype>(text, &RoomRenttype::fromJson, error);
}

QStringList typeNames(const QList<RoomRenttype> &types)
{
    QStringList names;
    for (const RoomRenttype &t : types) {
        if (t.name)
            names.append(*t.name);
    }
    return names;
}

} // namespace roomrenttype
