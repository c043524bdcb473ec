/*
 * Turns the JSON text of a category list into records through the shared list decoder.
 */
#include "restaurant/records/foodcategory.h"

BRINMOOR_RECORD_DEFINE(foodcategory::AllFoodCategory)

namespace foodcategory {

std::optional<QList<AllFoodCategory>> allFoodCategoryFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<AllFoodCategory>(text, error);
}

} // namespace foodcategory
