/*
 * Turns a JSON reply into daily costs through the field table that AllDailyCost declares.
 */
#include "accounts/alldailycost.h"

BRINMOOR_RECORD_DEFINE(alldailycost::AllDailyCost)

namespace alldailycost {

std::optional<QList<AllDailyCost>> allDailyCostFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllDailyCost>(text, error);
}

} // namespace alldailycost
