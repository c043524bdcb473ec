#pragma once

#include "core/record.h"

#include <QString>

#include <optional>

namespace singleroomrents {

// One room rent as the update form loads it (GET /api/room-rents/<id>). The same five values as
// a rent of the list; every value may be absent or null, a value of another type fails the reply.
struct SingleRoomrents {
    std::optional<qint64> id;
    std::optional<qint64> roomId;
    std::optional<QString> type; // the rate type's name
    std::optional<QString> rent; // the amount, as text
    std::optional<QString> number; // the room's number

    static constexpr auto fields()
    {
        using R = SingleRoomrents;
        return record::fields(record::field("id", &R::id), record::field("room_id", &R::roomId),
            record::field("type", &R::type), record::field("rent", &R::rent),
            record::field("number", &R::number));
    }
    BRINMOOR_RECORD(SingleRoomrents)
};

// A JSON object text to one rent; no value (and a reason in `error`) when it is not such an
// object or a value has another type.
std::optional<SingleRoomrents> singleRoomrentsFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace singleroomrents
