#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allservicedata {

// One service that the hotel offers (GET /api/services). Every value may be absent or null.
struct Allservicesdata {
    std::optional<qint64> id; // used in the update and delete paths
    std::optional<qint64> hotelId;
    std::optional<qint64> serviceId; // its service type
    std::optional<QString> charge; // "1" when charged, "0" when not
    std::optional<qint64> chargeAmount;
    std::optional<QString> service; // the service type's name

    static constexpr auto fields()
    {
        using R = Allservicesdata;
        using record::field;
        return record::fields(field("id", &R::id), field("hotel_id", &R::hotelId),
            field("service_id", &R::serviceId), field("charge", &R::charge),
            field("charge_amount", &R::chargeAmount), field("service", &R::service));
    }
    BRINMOOR_RECORD(Allservicesdata)
};

// A JSON array of services, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allservicesdata>> allservicesdataFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allservicedata

Q_DECLARE_METATYPE(allservicedata::Allservicesdata)
