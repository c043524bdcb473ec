/*
 * Turns the text of a room list reply into records through the shared decoder.
 */
#include "rooms/allrooms.h"

BRINMOOR_RECORD_DEFINE(allrooms::Allrooms)

namespace allrooms {

std::optional<QList<Allrooms>> allroomsFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allrooms>(text, error);
}

} // namespace allrooms
