#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace allroomrents {

// One room rent of the rent list (GET /api/room-rents): the amount the hotel charges for one room
// under one rate type. Every value may be absent or null; a value of another type fails the whole
// reply.
struct Allroomrents {
    std::optional<qint64> id;
    std::optional<qint64> roomId;
    std::optional<QString> type; // the rate type's name
    std::optional<QString> rent; // the amount, as text
    std::optional<QString> number; // the room's number

    static constexpr auto fields()
    {
        using R = Allroomrents;
        return record::fields(record::field("id", &R::id), record::field("room_id", &R::roomId),
            record::field("type", &R::type), record::field("rent", &R::rent),
            record::field("number", &R::number));
    }
    BRINMOOR_RECORD(Allroomrents)
};

// A JSON array of rents, in array order; no value (and a reason in `error`) when the text is not
// such an array or any element fails.
std::optional<QList<Allroomrents>> allroomrentsFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomrents
