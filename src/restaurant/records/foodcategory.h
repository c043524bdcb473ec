#pragma once

#include "core/record.h"

namespace foodcategory {

// One food category of the restaurant (GET /api/food-categories), read like a food type: the
// category list keeps them, the item, menu and order forms offer their names.
struct AllFoodCategory {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &AllFoodCategory::id),
            record::field("name", &AllFoodCategory::name));
    }
    BRINMOOR_RECORD(AllFoodCategory)
};

// The reply of GET /api/food-categories, decoded as foodtypes::foodtypesFromJson decodes types.
std::optional<QList<AllFoodCategory>> allFoodCategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace foodcategory
