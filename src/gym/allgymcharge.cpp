/*
 * Decodes the gym charge list reply by the fields that AllgymCharge names.
 */
#include "gym/allgymcharge.h"

BRINMOOR_RECORD_DEFINE(gymcharge::AllgymCharge)

namespace gymcharge {

std::optional<QList<AllgymCharge>> allgymChargeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllgymCharge>(text, error);
}

} // namespace gymcharge
