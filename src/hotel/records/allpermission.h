#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace hotelpermission {

// One entry of the service's permission catalogue (GET /api/permissions): read at sign-in to
// grant the user's permissions, and by the staff pages. Every field may be absent (missing or
// null in the reply).
struct Allpermission {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> guard_name;

    // Throws DecodeError when a value has another JSON type (an id sent as text, a name sent as a
    // number).
    static Allpermission fromJson(const Json &json);
    // "id", "name", "guard_name" in this order; an absent value is written as null.
    Json toJson() const;

    bool operator==(const Allpermission &other) const = default;
};

// A JSON array of permission objects, in array order; no value when the text is not JSON, not an
// array, holds an element that is not an object, or a value of the wrong type. `error` gets the
// reason for the debug console.
std::optional<QList<Allpermission>> allpermissionFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotelpermission
