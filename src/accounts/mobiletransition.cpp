/*
 * Decodes the mobile-money ledger reply into a list, using the shared record decoder for
 * AllMobiletransition.
 */
#include "accounts/mobiletransition.h"

BRINMOOR_RECORD_DEFINE(mobiletransition::AllMobiletransition)

namespace mobiletransition {

std::optional<QList<AllMobiletransition>> allMobiletransitionFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<AllMobiletransition>(text, error);
}

} // namespace mobiletransition
