#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allroomtype {

// One of the hotel's room types, as GET /api/types lists them.
struct Allroomtype {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> type; // the type's name

    static constexpr auto fields()
    {
        using R = Allroomtype;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("type", &R::type));
    }
    BRINMOOR_RECORD(Allroomtype)
};

// A JSON array of room types, in array order; no value (and a reason in `error`) when the text is
// not such an array.
std::optional<QList<Allroomtype>> allroomtypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomtype

Q_DECLARE_METATYPE(allroomtype::Allroomtype)
