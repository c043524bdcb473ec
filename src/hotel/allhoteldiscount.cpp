/*
 * Decodes a list of discount periods through the shared record decoder and the struct's field
 * table.
 */
#include "hotel/allhoteldiscount.h"

BRINMOOR_RECORD_DEFINE(allhoteldiscount::Allhoteldiscount)

namespace allhoteldiscount {

std::optional<QList<Allhoteldiscount>> allhoteldiscountFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allhoteldiscount>(text, error);
}

} // namespace allhoteldiscount
