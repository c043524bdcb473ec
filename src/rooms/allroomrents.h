#pragma once

#include "core/json.h"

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

    // Throws DecodeError when a value has another type (see the strict readers).
    static Allroomrents fromJson(const Json &json);
    // "id", "room_id", "type", "rent", "number", in this order; absent values as null.
    Json toJson() const;

    bool operator==(const Allroomrents &other) const = default;
};

// A JSON array of rents, in array order; no value (and a reason in `error`) when the text is not
// such an array or any element fails.
std::optional<QList<Allroomrents>> allroomrentsFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomrents
