#pragma once

#include "core/record.h"

namespace foodvatall {

// One food VAT rate (GET /api/food-vats). The percent is a JSON string, shown and edited as text
// and never computed with here: a number in its place fails the whole reply.
struct AllFoodvat {
    std::optional<qint64> id;
    std::optional<QString> percent;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &AllFoodvat::id), record::field("percent", &AllFoodvat::percent));
    }
    BRINMOOR_RECORD(AllFoodvat)
};

// The reply of GET /api/food-vats, a JSON array of rate objects, decoded as the food types are.
std::optional<QList<AllFoodvat>> allFoodvatFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace foodvatall
