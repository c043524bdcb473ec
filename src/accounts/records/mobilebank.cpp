/*
 * Decodes the mobile-money services reply into a list through the shared record decoder.
 */
#include "accounts/records/mobilebank.h"

BRINMOOR_RECORD_DEFINE(mobilebank::AllMobileBank)

namespace mobilebank {

std::optional<QList<AllMobileBank>> allMobileBankFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllMobileBank>(text, error);
}

} // namespace mobilebank
