/*
 * Turns JSON text into a list of charge-type records by handing it, with the caller's error
 * pointer, to the shared decoder.
 */
#include "parking/allparkingchargetype.h"

BRINMOOR_RECORD_DEFINE(allparkingchargetype::Parkingallchargetype)

namespace allparkingchargetype {

std::optional<QList<Parkingallchargetype>> parkingallchargetypeFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Parkingallchargetype>(text, error);
}

} // namespace allparkingchargetype
