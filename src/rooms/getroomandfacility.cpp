/*
 * Decodes the facilities and rooms offered by the new room-facility form through the shared object
 * decoder.
 */
#include "rooms/getroomandfacility.h"

BRINMOOR_RECORD_DEFINE(gelroomandfacility::Getroomandfacility)

namespace gelroomandfacility {

std::optional<Getroomandfacility> getroomandfacilityFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Getroomandfacility>(text, error);
}

} // namespace gelroomandfacility
