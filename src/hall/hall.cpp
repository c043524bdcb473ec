/*
 * Turns the halls' JSON reply into records through the shared list decoder.
 */
#include "hall/hall.h"

BRINMOOR_RECORD_DEFINE(hall::Hall)

namespace hall {

std::optional<QList<Hall>> hallFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Hall>(text, error);
}

} // namespace hall
