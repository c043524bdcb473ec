/*
 * Gives the services reply to the shared list decoder, which reads each element as one
 * ServicesChargetype record.
 */
#include "booking/servicechargetype.h"

BRINMOOR_RECORD_DEFINE(servicechargetype::ServicesChargetype)

namespace servicechargetype {

std::optional<QList<ServicesChargetype>> servicesChargetypeFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<ServicesChargetype>(text, error);
}

} // namespace servicechargetype
