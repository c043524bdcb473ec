#pragma once

#include "core/record.h"

namespace allbookroom {

// A room that is booked at present (GET /api/booked-room): how the hall booking, tour and gym
// forms name a guest in house. The forms list the numbers and send the chosen room's id. Both
// fields may be absent (missing or null in the reply).
struct Allbookroom {
    std::optional<qint64> id;
    std::optional<QString> number; // a text: a number sent as a JSON number fails the reply

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Allbookroom::id), record::field("number", &Allbookroom::number));
    }
    BRINMOOR_RECORD(Allbookroom)
};

// The reply of GET /api/booked-room: a JSON array of room objects, in array order. No value when
// the text is not such an array or a value is of another kind (an id "12" or 12.0, a number 101);
// `error` gets the reason for the debug console.
std::optional<QList<Allbookroom>> allbookroomFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allbookroom
