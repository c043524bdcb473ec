/*
 * Decodes the booked-room reply with the shared record code, using Allbookroom's field table.
 */
#include "bookedrooms/allbookroom.h"

BRINMOOR_RECORD_DEFINE(allbookroom::Allbookroom)

namespace allbookroom {

std::optional<QList<Allbookroom>> allbookroomFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allbookroom>(text, error);
}

} // namespace allbookroom
