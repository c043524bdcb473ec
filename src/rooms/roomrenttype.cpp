/*
 * Decodes the rate types from JSON and reduces them to their names for display.
 */
#include "rooms/roomrenttype.h"

BRINMOOR_RECORD_DEFINE(roomrenttype::RoomRenttype)

namespace roomrenttype {

std::optional<QList<RoomRenttype>> roomRenttypeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<RoomRenttype>(text, error);
}

QStringList typeNames(const QList<RoomRenttype> &types)
{
    QStringList names;
    for (const RoomRenttype &t : types) {
        // Three types named "Day", nothing and "" give two items, "Day" and "".
        if (t.name)
            names.append(*t.name);
    }
    return names;
}

} // namespace roomrenttype
