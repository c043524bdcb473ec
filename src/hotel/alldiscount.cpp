/*
 * Decodes a list of discounts by handing the bytes to the shared record decoder.
 */
#include "hotel/alldiscount.h"

BRINMOOR_RECORD_DEFINE(alldiscount::Alldiscount)

namespace alldiscount {

std::optional<QList<Alldiscount>> alldiscountFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Alldiscount>(text, error);
}

} // namespace alldiscount
