#pragma once

#include "core/json.h"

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

    // Throws DecodeError when a value has another type (see the strict readers).
    static Allroomtype fromJson(const Json &json);
    // "id", "hotel_id", "type", in this order; absent values as null.
    Json toJson() const;

    bool operator==(const Allroomtype &other) const = default;
};

// A JSON array of room types, in array order; no value (and a reason in `error`) when the text is
// not such an array.
std::optional<QList<Allroomtype>> allroomtypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomtype

Q_DECLARE_METATYPE(allroomtype::Allroomtype)
