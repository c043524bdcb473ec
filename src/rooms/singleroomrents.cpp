/*
 * Decodes one room rent from a JSON object, using the field list in the header.
 */
#include "rooms/singleroomrents.h"

BRINMOOR_RECORD_DEFINE(singleroomrents::SingleRoomrents)

namespace singleroomrents {

std::optional<SingleRoomrents> singleRoomrentsFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<SingleRoomrents>(text, error);
}

} // namespace singleroomrents
