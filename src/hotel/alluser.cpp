/*
 * Places the record definitions of a staff user and decodes user lists.
 */
#include "hotel/alluser.h"

BRINMOOR_RECORD_DEFINE(alluser::Alluser)

namespace alluser {

std::optional<QList<Alluser>> alluserFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Alluser>(text, error);
}

} // namespace alluser
