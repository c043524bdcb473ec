/*
 * Defines the record code of a room facility and decodes a JSON array of them.
 */
#include "booking/roomficility.h"

BRINMOOR_RECORD_DEFINE(roomficility::SingleRoomficility)

namespace roomficility {

std::optional<QList<SingleRoomficility>> singleRoomficilityFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<SingleRoomficility>(text, error);
}

} // namespace roomficility
