/*
 * Turns the JSON array text of hotel types into a list through the shared decoder.
 */
#include "shell/hoteltype.h"

BRINMOOR_RECORD_DEFINE(signup::HotelType)

namespace signup {

std::optional<QList<HotelType>> hotelTypeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<HotelType>(text, error);
}

} // namespace signup
