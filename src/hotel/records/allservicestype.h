#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace hotelservices {

// One service type of the service's catalogue (GET /api/service): the hotel's services page
// offers its name, and the sign-up wizard lets a new hotel tick the services it offers. Every
// field may be absent (missing or null in the reply).
//
// Two service types with equal values are still two entries of the catalogue: holders that need
// to tell them apart keep them behind shared pointers and compare the pointers.
struct Allservicestype {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> charge_apply; // read and written back, used by no page

    static constexpr auto fields()
    {
        using R = Allservicestype;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("charge_apply", &R::charge_apply));
    }
    BRINMOOR_RECORD(Allservicestype)
};

// A JSON array of service-type objects, in array order; no value when the text is not JSON, not
// an array, holds an element that is not an object, or a value of the wrong type. `error` gets the
// reason for the debug console.
std::optional<QList<Allservicestype>> allservicestypeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotelservices
