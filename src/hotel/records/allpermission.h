#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace hotelpermission {

// One entry of the service's permission catalogue (GET /api/permissions): read at sign-in to
// grant the user's permissions, and by the staff pages. Every field may be absent (missing or
// null in the reply); a value of another type (an id sent as text, a name sent as a number) fails
// the whole reply.
struct Allpermission {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> guard_name;

    static constexpr auto fields()
    {
        using R = Allpermission;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("guard_name", &R::guard_name));
    }
    BRINMOOR_RECORD(Allpermission)
};

// A JSON array of permission objects, in array order; no value when the text is not JSON, not an
// array, holds an element that is not an object, or a value of the wrong type. `error` gets the
// reason for the debug console.
std::optional<QList<Allpermission>> allpermissionFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotelpermission
