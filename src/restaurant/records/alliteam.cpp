/*
 * Decodes the items reply into a list of records with the shared record decoder.
 */
#include "restaurant/records/alliteam.h"

BRINMOOR_RECORD_DEFINE(alliteam::Alliteam)

namespace alliteam {

std::optional<QList<Alliteam>> alliteamFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Alliteam>(text, error);
}

} // namespace alliteam
