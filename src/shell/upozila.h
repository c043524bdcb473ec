#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// An upazila, the bottom of the sign-up's place cascade (GET /api/upozilas/<district id>). A
// value of another JSON type fails the whole reply.
struct Upozila {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Upozila::id), record::field("name", &Upozila::name));
    }
    BRINMOOR_RECORD(Upozila)
};

// A JSON array of upazila objects, in array order; no value when the text is not such an array or
// a value has the wrong type (`error` says why).
std::optional<QList<Upozila>> upozilaFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace signup
