#pragma once

#include "core/json.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allromdiscount {

// One row of the room-discount list (GET /api/room-discounts): a discount applied to a room
// between two dates.
struct Allroomdiscount {
    std::optional<qint64> id;
    QDate startDate; // required: a missing or unreadable date fails the whole reply
    QDate endDate;
    std::optional<QString> discount; // the applied discount's display text
    std::optional<QString> number; // the room's number

    // Throws DecodeError when a value has another type or a date is missing or unreadable.
    static Allroomdiscount fromJson(const Json &json);
    // "id", "start_date", "end_date", "discount", "number", in this order; dates as
    // "yyyy-MM-dd", absent values as null.
    Json toJson() const;

    bool operator==(const Allroomdiscount &other) const = default;
};

// A JSON array of room discounts, in array order; no value (and a reason in `error`) when the
// text is not such an array or any element fails.
std::optional<QList<Allroomdiscount>> allroomdiscountFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allromdiscount

Q_DECLARE_METATYPE(allromdiscount::Allroomdiscount)
