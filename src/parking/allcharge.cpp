/*
 * Decodes the text of the charges reply into a list of rates.
 */
#include "parking/allcharge.h"

BRINMOOR_RECORD_DEFINE(allcharge::AllCharge)

namespace allcharge {

std::optional<QList<AllCharge>> allChargeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllCharge>(text, error);
}

} // namespace allcharge
