/*
 * Turns a JSON reply into room review categories by handing it to the shared list decoder.
 */
#include "hotel/allroomreviewcategory.h"

namespace allroomreviewcategory {

std::optional<QList<Allroomreviewcategory>> allroomreviewcategoryFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allroomreviewcategory>(text, error);
}

} // namespace allroomreviewcategory
