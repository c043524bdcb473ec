#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// A division, the top of the sign-up's place cascade (GET /api/divisions). A value of another
// JSON type fails the whole reply.
struct Division {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Division::id), record::field("name", &Division::name));
    }
    BRINMOOR_RECORD(Division)
};

// A JSON array of division objects, in array order; no value when the text is not such an array or
// a value has the wrong type (`error` says why).
std::optional<QList<Division>> divisionFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
