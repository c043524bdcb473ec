#pragma once

#include "core/record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace edithoteldiscount {

// One discount period as GET /api/hotel-discounts/<id> answers it. The update page is filled
// from the list row and takes the id of the period's discount from it.
struct Edithoteldiscount {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> discountId;
    QDate startDate;
    QDate endDate;

    static constexpr auto fields()
    {
        using R = Edithoteldiscount;
        using record::field;
        return record::fields(field("id", &R::id), field("hotel_id", &R::hotelId),
            field("discount_id", &R::discountId), field("start_date", &R::startDate),
            field("end_date", &R::endDate));
    }
    BRINMOOR_RECORD(Edithoteldiscount)
};

// One JSON object text to a period; no value (and a reason) when it fails.
std::optional<Edithoteldiscount> edithoteldiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace edithoteldiscount
