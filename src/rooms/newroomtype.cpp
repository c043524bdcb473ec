/*
 * Turns the JSON text of a room-type list into records through the shared decoder.
 */
#include "rooms/newroomtype.h"

BRINMOOR_RECORD_DEFINE(newroomtype::NewRoomtype)

namespace newroomtype {

std::optional<QList<NewRoomtype>> newRoomtypeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<NewRoomtype>(text, error);
}

} // namespace newroomtype
