#pragma once

#include "core/record.h"

#include <QMetaType>

namespace hallrent {

// The rent of one hall for one booking type, "Hourly" or "Daily" (GET /api/rents). The hall
// booking form asks the service for exactly these pairs. Every field may be absent.
struct AllHAllrent {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> hallId;
    std::optional<QString> type;
    std::optional<qint64> rent; // per hour or per day
    std::optional<QString> name; // the hall's name, as the service joins it in

    static constexpr auto fields()
    {
        using R = AllHAllrent;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("hall_id", &R::hallId), record::field("type", &R::type),
            record::field("rent", &R::rent), record::field("name", &R::name));
    }
    BRINMOOR_RECORD(AllHAllrent)
};

// The reply of GET /api/rents: a JSON array of rent objects, in array order; no value when it
// does not decode.
std::optional<QList<AllHAllrent>> allHAllrentFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hallrent

Q_DECLARE_METATYPE(hallrent::AllHAllrent)
