/*
 * Turns the JSON text of the service-type catalogue into records through the shared list decoder.
 */
#include "hotel/records/allservicestype.h"

BRINMOOR_RECORD_DEFINE(hotelservices::Allservicestype)

namespace hotelservices {

std::optional<QList<Allservicestype>> allservicestypeFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allservicestype>(text, error);
}

} // namespace hotelservices
