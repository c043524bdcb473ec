/*
 * Decodes the roles reply, an outer object carrying a list of Datum records, through the shared
 * decoder.
 */
#include "shell/hoteluserroles.h"

BRINMOOR_RECORD_DEFINE(signup::Datum)
BRINMOOR_RECORD_DEFINE(signup::HotelUserroles)

namespace signup {

std::optional<HotelUserroles> hotelUserrolesFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<HotelUserroles>(text, error);
}

} // namespace signup
