#pragma once

#include "core/record.h"

namespace allcharge {

// One parking rate (GET /api/charges): the amount for a vehicle category ("category", its id;
// "name", its name as the service fills it in) and a rate type ("Hourly", "daily", or whatever was
// stored). Every field may be absent.
struct AllCharge {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> category;
    std::optional<QString> type;
    std::optional<qint64> charge;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using R = AllCharge;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("category", &R::category), record::field("type", &R::type),
            record::field("charge", &R::charge), record::field("name", &R::name));
    }
    BRINMOOR_RECORD(AllCharge)
};

std::optional<QList<AllCharge>> allChargeFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allcharge

Q_DECLARE_METATYPE(allcharge::AllCharge)
