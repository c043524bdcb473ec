/*
 * Decodes the gym list reply through the shared record decoder.
 */
#include "gym/allgym.h"

BRINMOOR_RECORD_DEFINE(allgym::Allgym)

namespace allgym {

std::optional<QList<Allgym>> allgymFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allgym>(text, error);
}

} // namespace allgym
