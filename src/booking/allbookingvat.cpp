/*
 * Decodes the booking VAT reply, a single object, with the shared record code.
 */
#include "booking/allbookingvat.h"

BRINMOOR_RECORD_DEFINE(allbookingvat::Allbookingvat)

namespace allbookingvat {

std::optional<Allbookingvat> allbookingvatFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Allbookingvat>(text, error);
}

} // namespace allbookingvat
