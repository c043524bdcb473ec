#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace signup {

// The service's terms record (GET /api/hotel-term). The wizard shows terms of its own; the record
// is fetched and read, and nothing uses it further.
struct HotelTearmspolicy {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> priority;
    std::optional<QString> text;
    Json photo; // any JSON value, null when absent
    std::optional<QString> type;

    // Throws DecodeError when a value has another JSON type.
    static HotelTearmspolicy fromJson(const Json &json);
    // "id", "name", "priority", "text", "photo", "type" in this order.
    Json toJson() const;
};

// A JSON object text to the record; no value when it cannot be read (`error` says why).
std::optional<HotelTearmspolicy> hotelTearmspolicyFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace signup
