#pragma once

#include "core/record.h"

namespace allparkingchargetype {

// A charge type of the parking forms ("type" is its name), from GET /api/parking-charge-type.
struct Parkingallchargetype {
    std::optional<qint64> id;
    std::optional<QString> type;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Parkingallchargetype::id),
            record::field("type", &Parkingallchargetype::type));
    }
    BRINMOOR_RECORD(Parkingallchargetype)
};

std::optional<QList<Parkingallchargetype>> parkingallchargetypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allparkingchargetype
