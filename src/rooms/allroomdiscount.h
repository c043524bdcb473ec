#pragma once

#include "core/json.h"
#include "core/recorddecl.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The tables (fields()) of these records stand in allroomdiscount.cpp, the one place that reads
// them, so that this header does not bring the name `record` into the files that include it.
namespace allromdiscount {

// One row of the room-discount list (GET /api/room-discounts): a discount applied to a room
// between two dates. Dates are written back as "yyyy-MM-dd".
struct Allroomdiscount {
    std::optional<qint64> id;
    QDate startDate; // required: a missing or unreadable date fails the whole reply
    QDate endDate;
    std::optional<QString> discount; // the applied discount's display text
    std::optional<QString> number; // the room's number

    static constexpr auto fields();
    BRINMOOR_RECORD(Allroomdiscount)
};

// A JSON array of room discounts, in array order; no value (and a reason in `error`) when the
// text is not such an array or any element fails.
std::optional<QList<Allroomdiscount>> allroomdiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allromdiscount

Q_DECLARE_METATYPE(allromdiscount::Allroomdiscount)
