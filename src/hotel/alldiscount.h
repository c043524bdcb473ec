#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace alldiscount {

// One discount that the service offers (GET /api/discounts), chosen by its text for a discount
// period.
struct Alldiscount {
    std::optional<qint64> id; // sent as "discount_id"
    std::optional<QString> discount;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Alldiscount::id),
            record::field("discount", &Alldiscount::discount));
    }
    BRINMOOR_RECORD(Alldiscount)
};

// A JSON array of discounts, in array order; no value (and a reason) when any element fails.
std::optional<QList<Alldiscount>> alldiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace alldiscount
