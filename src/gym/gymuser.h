#pragma once

#include "core/record.h"

namespace gymuser {

// One registration of a booked room for a gym (GET /api/gym-users). The service joins in the
// room's number and the gym's name; every field may be absent.
struct GymUser {
    std::optional<qint64> id;
    std::optional<QString> number;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using R = GymUser;
        return record::fields(record::field("id", &R::id), record::field("number", &R::number),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(GymUser)
};

// The reply of GET /api/gym-users: a JSON array of registrations, in array order. No value when
// the text is not such an array or a value is of another kind (a room number sent as a number).
std::optional<QList<GymUser>> gymUserFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace gymuser
