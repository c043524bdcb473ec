/*
 * Turns the text of a rent list reply into records through the shared list decoder.
 */
#include "rooms/allroomrents.h"

BRINMOOR_RECORD_DEFINE(allroomrents::Allroomrents)

namespace allroomrents {

std::optional<QList<Allroomrents>> allroomrentsFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allroomrents>(text, error);
}

} // namespace allroomrents
