#pragma once

#include <QString>

namespace customroomfacility {

// One choice of the new room-facility form: a facility and whether the guest pays for it. The
// form builds these itself; they never come from the service.
class Customroomfacility {
public:
    Customroomfacility() = default;
    Customroomfacility(qint64 id, const QString &charge)
        : id(id)
        , charge(charge)
    {
    }

    qint64 id = 0; // the facility's id
    QString charge; // "Yes" or "No"

    bool operator==(const Customroomfacility &other) const = default;
};

} // namespace customroomfacility
