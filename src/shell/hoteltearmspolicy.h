#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace signup {

// The service's terms record (GET /api/hotel-term). The wizard shows terms of its own; the record
// is fetched and read, and nothing uses it further. A value of another JSON type fails the reply.
struct HotelTearmspolicy {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> priority;
    std::optional<QString> text;
    Json photo; // any JSON value, null when absent
    std::optional<QString> type;

    static constexpr auto fields()
    {
        using R = HotelTearmspolicy;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("priority", &R::priority), record::field("text", &R::text),
            record::field("photo", &R::photo), record::field("type", &R::type));
    }
    BRINMOOR_RECORD(HotelTearmspolicy)
};

// A JSON object text to the record; no value when it cannot be read (`error` says why).
std::optional<HotelTearmspolicy> hotelTearmspolicyFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace signup
