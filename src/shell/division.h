#pragma once

#include "shell/distric.h"

namespace signup {

// A division, the top of the sign-up's place cascade (GET /api/divisions).
struct Division {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws DecodeError when a value has another JSON type.
    static Division fromJson(const Json &json);
    Json toJson() const { return idAndNameJson(id, name); }
};

// A JSON array of division objects, in array order; no value when the text is not such an array or
// a value has the wrong type (`error` says why).
std::optional<QList<Division>> divisionFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
