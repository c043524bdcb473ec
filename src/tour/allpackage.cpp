/*
 * Decodes the tour package list from JSON text through the shared record decoder.
 */
#include "tour/allpackage.h"

BRINMOOR_RECORD_DEFINE(allpackage::Allpackage)

namespace allpackage {

std::optional<QList<Allpackage>> allpackageFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allpackage>(text, error);
}

} // namespace allpackage
