/*
 * Turns a JSON reply into hotel review categories by handing it to the shared list decoder.
 */
#include "hotel/allhotelreviewcategory.h"

namespace allhotelreviewcategory {

std::optional<QList<Allhotelreviewcategory>> allhotelreviewcategoryFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allhotelreviewcategory>(text, error);
}

} // namespace allhotelreviewcategory
