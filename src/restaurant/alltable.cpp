/*
 * Decodes the table list through the fields that AllTable declares.
 */
#include "restaurant/alltable.h"

BRINMOOR_RECORD_DEFINE(alltable::AllTable)

namespace alltable {

std::optional<QList<AllTable>> allTableFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllTable>(text, error);
}

} // namespace alltable
