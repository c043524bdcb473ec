#pragma once

#include "core/record.h"

#include <QDate>

namespace alldailycost {

// One daily cost of a department (GET /api/costs?type=<code>).
struct AllDailyCost {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> type; // the department's code as a number
    QDate date; // required: a missing or unreadable date fails the whole reply
    std::optional<qint64> amount; // whole units: 12.5 or "12" fails the whole reply
    std::optional<QString> cause;

    static constexpr auto fields()
    {
        using R = AllDailyCost;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("type", &R::type), record::field("date", &R::date),
            record::field("amount", &R::amount), record::field("cause", &R::cause));
    }
    BRINMOOR_RECORD(AllDailyCost)
};

// A JSON array of costs, in array order; no value (and the reason in `error`) when the text is
// not such an array or one element fails.
std::optional<QList<AllDailyCost>> allDailyCostFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace alldailycost
