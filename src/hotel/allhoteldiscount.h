#pragma once

#include "core/record.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allhoteldiscount {

// One discount period of the hotel (GET /api/hotel-discounts). The dates are required: a
// missing or unreadable one fails the whole reply. A date sent with a time keeps its calendar
// date.
struct Allhoteldiscount {
    std::optional<qint64> id; // used in the update and delete paths
    QDate startDate;
    QDate endDate;
    std::optional<QString> discount; // the text of the period's discount

    static constexpr auto fields()
    {
        using R = Allhoteldiscount;
        using record::field;
        return record::fields(field("id", &R::id), field("start_date", &R::startDate),
            field("end_date", &R::endDate), field("discount", &R::discount));
    }
    BRINMOOR_RECORD(Allhoteldiscount)
};

// A JSON array of periods, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allhoteldiscount>> allhoteldiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allhoteldiscount

Q_DECLARE_METATYPE(allhoteldiscount::Allhoteldiscount)
