/*
 * Decodes the room-facility list by passing the reply text to the shared record decoder with this
 * record type.
 */
#include "rooms/allrommfacility.h"

BRINMOOR_RECORD_DEFINE(allroomfacility::Allrommfacility)

namespace allroomfacility {

std::optional<QList<Allrommfacility>> allrommfacilityFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allrommfacility>(text, error);
}

} // namespace allroomfacility
