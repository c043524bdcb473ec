#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace hotelservices {

// One service type of the service's catalogue (GET /api/service): the hotel's services page
// offers its name, and the sign-up wizard lets a new hotel tick the services it offers. Every
// field may be absent (missing or null in the reply).
//
// It has no equality of its own: two records are the same only when they are the same object, so
// holders that need to tell records apart keep them behind shared pointers.
struct Allservicestype {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> charge_apply; // read and written back, used by no page

    // Throws DecodeError when a value has another JSON type (an id sent as text, a name sent as a
    // number).
    static Allservicestype fromJson(const Json &json);
    // "id", "name", "charge_apply" in this order; an absent value is written as null.
    Json toJson() const;
};

// A JSON array of service-type objects, in array order; no value when the text is not JSON, not
// an array, holds an element that is not an object, or a value of the wrong type. `error` gets the
// reason for the debug console.
std::optional<QList<Allservicestype>> allservicestypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotelservices
