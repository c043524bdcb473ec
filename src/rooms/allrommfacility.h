#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allroomfacility {

// One room facility of the list (GET /api/room-facilities): which facility a room offers and
// whether the guest pays for it. Every value may be absent or null; a value of another type fails
// the whole reply.
struct Allrommfacility {
    std::optional<qint64> id;
    std::optional<QString> charge; // "Yes" or "No"
    std::optional<QString> facility; // the facility's name
    std::optional<QString> number; // the room's number

    static constexpr auto fields()
    {
        using R = Allrommfacility;
        return record::fields(record::field("id", &R::id), record::field("charge", &R::charge),
            record::field("facility", &R::facility), record::field("number", &R::number));
    }
    BRINMOOR_RECORD(Allrommfacility)
};

// A JSON array of room facilities, in array order; no value (and a reason in `error`) when the
// text is not such an array.
std::optional<QList<Allrommfacility>> allrommfacilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomfacility

Q_DECLARE_METATYPE(allroomfacility::Allrommfacility)
