#pragma once

#include "shell/distric.h"

namespace signup {

// A hotel type offered on the sign-up's first page (GET /api/hotel-types).
struct HotelType {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws DecodeError when a value has another JSON type.
    static HotelType fromJson(const Json &json);
    Json toJson() const { return idAndNameJson(id, name); }
};

// A JSON array of hotel type objects, in array order; no value when the text is not such an array
// or a value has the wrong type (`error` says why).
std::optional<QList<HotelType>> hotelTypeFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
