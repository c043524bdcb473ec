/*
 * Decodes one stored room facility, together with the facilities and rooms to choose from, through
 * the shared object decoder.
 */
#include "rooms/editroomfacility.h"

BRINMOOR_RECORD_DEFINE(editroomfacility::RoomFacility)
BRINMOOR_RECORD_DEFINE(editroomfacility::EditRoomFacility)

namespace editroomfacility {

std::optional<EditRoomFacility> editRoomFacilityFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<EditRoomFacility>(text, error);
}

} // namespace editroomfacility
