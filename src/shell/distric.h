#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// The writer that every id-and-name record of the sign-up lists shares: {"id": ..., "name": ...},
// an absent value written as null.
Json idAndNameJson(const std::optional<qint64> &id, const std::optional<QString> &name);

// A district of the sign-up's place cascade (GET /api/districts/<division id>).
struct Distric {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws DecodeError when a value has another JSON type.
    static Distric fromJson(const Json &json);
    Json toJson() const { return idAndNameJson(id, name); }
};

// A JSON array of district objects, in array order; no value when the text is not such an array
// or a value has the wrong type (`error` says why).
std::optional<QList<Distric>> districFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
