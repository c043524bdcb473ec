#pragma once

#include "core/record.h"

#include <QMetaType>

namespace gymcharge {

// One gym charge as the service lists it (GET /api/gym-charges): the amount asked for one gym,
// with the gym's name joined in by the service. Every field may be absent.
struct AllgymCharge {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> gymId;
    std::optional<qint64> charge; // a whole number: a charge with decimals fails the reply
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using R = AllgymCharge;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("gym_id", &R::gymId), record::field("charge", &R::charge),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(AllgymCharge)
};

// The reply of GET /api/gym-charges: a JSON array of charge objects, in array order. No value
// when the text is not such an array or a value is of another kind (a charge as text or 12.5).
std::optional<QList<AllgymCharge>> allgymChargeFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace gymcharge

Q_DECLARE_METATYPE(gymcharge::AllgymCharge)
