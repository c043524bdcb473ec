/*
 * Turns the JSON text of the permission catalogue into records through the shared list decoder.
 */
#include "hotel/records/allpermission.h"

BRINMOOR_RECORD_DEFINE(hotelpermission::Allpermission)

namespace hotelpermission {

std::optional<QList<Allpermission>> allpermissionFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allpermission>(text, error);
}

} // namespace hotelpermission
