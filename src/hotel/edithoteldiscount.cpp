/*
 * Turns the reply text for one discount period into a record, using the field table that its
 * struct declares.
 */
#include "hotel/edithoteldiscount.h"

BRINMOOR_RECORD_DEFINE(edithoteldiscount::Edithoteldiscount)

namespace edithoteldiscount {

std::optional<Edithoteldiscount> edithoteldiscountFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Edithoteldiscount>(text, error);
}

} // namespace edithoteldiscount
