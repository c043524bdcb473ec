/*
 * Places the record definitions of a hotel service and decodes service lists through the shared
 * decoder.
 */
#include "hotel/allservicesdata.h"

BRINMOOR_RECORD_DEFINE(allservicedata::Allservicesdata)

namespace allservicedata {

std::optional<QList<Allservicesdata>> allservicesdataFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allservicesdata>(text, error);
}

} // namespace allservicedata
