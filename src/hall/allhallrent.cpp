/*
 * Turns the hall rents' JSON reply into records through the shared list decoder.
 */
#include "hall/allhallrent.h"

BRINMOOR_RECORD_DEFINE(hallrent::AllHAllrent)

namespace hallrent {

std::optional<QList<AllHAllrent>> allHAllrentFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllHAllrent>(text, error);
}

} // namespace hallrent
