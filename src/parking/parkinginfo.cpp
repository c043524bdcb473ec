/*
 * Decodes the look-up record from JSON by the fields its struct lists.
 */
#include "parking/parkinginfo.h"

BRINMOOR_RECORD_DEFINE(parkinginfo::Parkinginfo)

namespace parkinginfo {

std::optional<Parkinginfo> parkinginfoFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Parkinginfo>(text, error);
}

} // namespace parkinginfo
