#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace roomficility {

// One facility of a room (GET /api/room/facility/<room id>), listed by the room details sheet.
struct SingleRoomficility {
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("name", &SingleRoomficility::name));
    }
    BRINMOOR_RECORD(SingleRoomficility)
};

// A JSON array of facilities, in array order; no value (and a reason) when any element fails.
std::optional<QList<SingleRoomficility>> singleRoomficilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace roomficility
