/*
 * Decodes the category list through the field table that the record type declares.
 */
#include "hall/hallcategory.h"

BRINMOOR_RECORD_DEFINE(hallcategory::Hallcategory)

namespace hallcategory {

std::optional<QList<Hallcategory>> hallcategoryFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Hallcategory>(text, error);
}

} // namespace hallcategory
