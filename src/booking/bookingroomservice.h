#pragma once

#include "core/record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bookingroomservice {

// A hotel service charged to a booking (GET /api/booking-services/<booking id>).
struct Bookingroomservice {
    QDate date;
    std::optional<QString> charge;
    std::optional<QString> paid;
    std::optional<QString> name; // the service's name

    static constexpr auto fields()
    {
        using R = Bookingroomservice;
        return record::fields(record::field("date", &R::date), record::field("charge", &R::charge),
            record::field("paid", &R::paid), record::field("name", &R::name));
    }
    BRINMOOR_RECORD(Bookingroomservice)
};

// A JSON array of services, in array order (an empty array gives an empty list; an object fails).
std::optional<QList<Bookingroomservice>> bookingroomserviceFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace bookingroomservice
