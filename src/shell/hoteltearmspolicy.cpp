/*
 * Turns the JSON object text of a terms reply into one record through the shared decoder.
 */
#include "shell/hoteltearmspolicy.h"

BRINMOOR_RECORD_DEFINE(signup::HotelTearmspolicy)

namespace signup {

std::optional<HotelTearmspolicy> hotelTearmspolicyFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<HotelTearmspolicy>(text, error);
}

} // namespace signup
