/*
 * Turns the hall bookings' JSON reply into records through the shared list decoder.
 */
#include "hall/allhallbooking.h"

BRINMOOR_RECORD_DEFINE(allhallbooking::Allhallbooking)

namespace allhallbooking {

std::optional<QList<Allhallbooking>> allhallbookingFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allhallbooking>(text, error);
}

} // namespace allhallbooking
