#pragma once

#include "core/record.h"

#include <QMetaType>

namespace hall {

// One hall as the service lists it (GET /api/halls): the hall pages, the hall rents and the hall
// bookings all read this list. Every field may be absent (missing or null in the reply). The six
// equipment flags arrive as integers (1 available, 0 not) and travel back as the texts "1"/"0".
struct Hall {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> hallCategoryId;
    std::optional<QString> name;
    std::optional<qint64> capacity;
    std::optional<qint64> board;
    std::optional<qint64> stage;
    std::optional<qint64> projector;
    std::optional<qint64> ac;
    std::optional<qint64> fan;
    std::optional<qint64> soundSystem;
    std::optional<QString> category; // the category's name, as the service joins it in

    static constexpr auto fields()
    {
        using R = Hall;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("hall_category_id", &R::hallCategoryId), record::field("name", &R::name),
            record::field("capacity", &R::capacity), record::field("board", &R::board),
            record::field("stage", &R::stage), record::field("projector", &R::projector),
            record::field("ac", &R::ac), record::field("fan", &R::fan),
            record::field("sound_system", &R::soundSystem),
            record::field("category", &R::category));
    }
    BRINMOOR_RECORD(Hall)
};

// The reply of GET /api/halls: a JSON array of hall objects, in array order. No value when the
// text is not such an array or a value is of another kind (a capacity or a flag sent as text, a
// name sent as a number); `error` gets the reason for the debug console.
std::optional<QList<Hall>> hallFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace hall

Q_DECLARE_METATYPE(hall::Hall)
