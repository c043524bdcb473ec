/*
 * Decodes the reply for one room, with its nested room, video and photo records, through the
 * shared object decoder.
 */
#include "rooms/editroom.h"

BRINMOOR_RECORD_DEFINE(editroom::Room)
BRINMOOR_RECORD_DEFINE(editroom::RoomPhotoElement)
BRINMOOR_RECORD_DEFINE(editroom::EditRoom)

namespace editroom {

std::optional<EditRoom> editRoomFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<EditRoom>(text, error);
}

} // namespace editroom
