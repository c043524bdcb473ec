#pragma once

#include "shell/distric.h"

namespace signup {

// An upazila, the bottom of the sign-up's place cascade (GET /api/upozilas/<district id>).
struct Upozila {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws DecodeError when a value has another JSON type.
    static Upozila fromJson(const Json &json);
    Json toJson() const { return idAndNameJson(id, name); }
};

// A JSON array of upazila objects, in array order; no value when the text is not such an array or
// a value has the wrong type (`error` says why).
std::optional<QList<Upozila>> upozilaFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
