#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace newroomtype {

// A room type's name as GET /api/room-types gives it, for the Type drop-downs of the room forms.
struct NewRoomtype {
    std::optional<QString> type;

    static constexpr auto fields()
    {
        return record::fields(record::field("type", &NewRoomtype::type));
    }
    BRINMOOR_RECORD(NewRoomtype)
};

// A JSON array of room-type names, in array order; no value when the text is not such an array.
std::optional<QList<NewRoomtype>> newRoomtypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace newroomtype
