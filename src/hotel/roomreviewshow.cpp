/*
 * Decodes the JSON text of room reviews into records, following the record's field table.
 */
#include "hotel/roomreviewshow.h"

BRINMOOR_RECORD_DEFINE(roomreviewshow::Roomreviewshow)

namespace roomreviewshow {

std::optional<QList<Roomreviewshow>> roomreviewshowFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Roomreviewshow>(text, error);
}

} // namespace roomreviewshow
