#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace servicechargetype {

// One of the hotel's services to which a charge applies (GET /api/charge-applicable-service).
// Both values may be absent or null; a value of another type fails the whole reply.
struct ServicesChargetype {
    std::optional<qint64> serviceId; // sent back as "service_id"
    std::optional<QString> name; // listed by the Services drop-down

    static constexpr auto fields()
    {
        using R = ServicesChargetype;
        return record::fields(
            record::field("service_id", &R::serviceId), record::field("name", &R::name));
    }
    BRINMOOR_RECORD(ServicesChargetype)
};

// A JSON array of services, in array order; no value (and a reason) when any element fails.
std::optional<QList<ServicesChargetype>> servicesChargetypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace servicechargetype
