/*
 * Decodes the banks reply into a list through the shared record decoder.
 */
#include "accounts/records/allbank.h"

BRINMOOR_RECORD_DEFINE(allbank::Allbank)

namespace allbank {

std::optional<QList<Allbank>> allbankFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allbank>(text, error);
}

} // namespace allbank
