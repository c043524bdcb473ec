#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// A district of the sign-up's place cascade (GET /api/districts/<division id>). A value of
// another JSON type fails the whole reply.
struct Distric {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Distric::id), record::field("name", &Distric::name));
    }
    BRINMOOR_RECORD(Distric)
};

// A JSON array of district objects, in array order; no value when the text is not such an array
// or a value has the wrong type (`error` says why).
std::optional<QList<Distric>> districFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
