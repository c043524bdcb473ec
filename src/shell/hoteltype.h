#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// A hotel type offered on the sign-up's first page (GET /api/hotel-types). A value of another
// JSON type fails the whole reply.
struct HotelType {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &HotelType::id), record::field("name", &HotelType::name));
    }
    BRINMOOR_RECORD(HotelType)
};

// A JSON array of hotel type objects, in array order; no value when the text is not such an array
// or a value has the wrong type (`error` says why).
std::optional<QList<HotelType>> hotelTypeFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
