#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

// What the new room-facility form chooses from (GET /api/room-facility-info): the hotel's
// facilities and its rooms.
namespace gelroomandfacility {

// One of the hotel's facilities.
struct Facility {
    std::optional<qint64> id;
    std::optional<QString> name;

    static Facility fromJson(const Json &json);
    // "id", "name".
    Json toJson() const;

    bool operator==(const Facility &other) const = default;
};

// One of the hotel's rooms.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static Room fromJson(const Json &json);
    // "id", "number".
    Json toJson() const;

    bool operator==(const Room &other) const = default;
};

struct Getroomandfacility {
    QList<Facility> facility;
    QList<Room> rooms;

    // Throws DecodeError when "facility" or "rooms" is absent, null or not an array, or when an
    // element has a value of the wrong type.
    static Getroomandfacility fromJson(const Json &json);
    // "facility", "rooms", each element through its own toJson.
    Json toJson() const;

    bool operator==(const Getroomandfacility &other) const = default;
};

// One JSON object to a Getroomandfacility; no value (and a reason in `error`) when it cannot be
// decoded.
std::optional<Getroomandfacility> getroomandfacilityFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace gelroomandfacility
