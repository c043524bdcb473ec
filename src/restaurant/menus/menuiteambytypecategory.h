#pragma once

#include "core/record.h"

namespace menuitembytypecategory {

// A food item that can be put on a menu, as the items of one category and type arrive
// (GET /api/get-item-by-type-category). "price" is a whole number: a price with a fraction
// (12.5) fails the whole reply.
struct Menuiteambytypecategory {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> price;

    static constexpr auto fields()
    {
        using R = Menuiteambytypecategory;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("price", &R::price));
    }
    BRINMOOR_RECORD(Menuiteambytypecategory)
};

// The reply of the item query: a JSON array of item objects, in array order.
std::optional<QList<Menuiteambytypecategory>> menuiteambytypecategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace menuitembytypecategory
