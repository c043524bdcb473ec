/*
 * Decodes the bank ledger reply through record::decodeList, guided by the field list of the
 * record.
 */
#include "accounts/banktransition.h"

BRINMOOR_RECORD_DEFINE(banktransition::Allbanktransition)

namespace banktransition {

std::optional<QList<Allbanktransition>> allbanktransitionFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allbanktransition>(text, error);
}

} // namespace banktransition
