#pragma once

#include "core/record.h"

namespace alltable {

// One table of the restaurant (GET /api/tables): its number or label as the staff write it and
// its seats, both JSON strings, never computed with (a number in either fails the whole reply).
struct AllTable {
    std::optional<qint64> id;
    std::optional<QString> number;
    std::optional<QString> capacity;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &AllTable::id),
            record::field("number", &AllTable::number),
            record::field("capacity", &AllTable::capacity));
    }
    BRINMOOR_RECORD(AllTable)
};

// The reply of GET /api/tables: a JSON array of table objects, in array order.
std::optional<QList<AllTable>> allTableFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace alltable
