/*
 * Turns the text of a room type list reply into records through the shared decoder.
 */
#include "rooms/allroomtype.h"

BRINMOOR_RECORD_DEFINE(allroomtype::Allroomtype)

namespace allroomtype {

std::optional<QList<Allroomtype>> allroomtypeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allroomtype>(text, error);
}

} // namespace allroomtype
