#pragma once

#include "core/record.h"

namespace mobilebank {

// One mobile-money service the hotel accepts (GET /api/mobile-banks), the "MFS" of the payment
// forms. Same shape as allbank::Allbank, a type of its own.
struct AllMobileBank {
    std::optional<qint64> id;
    std::optional<qint64> hotelId; // read and written back, used by no page
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &AllMobileBank::id),
            record::field("hotel_id", &AllMobileBank::hotelId),
            record::field("name", &AllMobileBank::name));
    }
    BRINMOOR_RECORD(AllMobileBank)
};

// The reply of GET /api/mobile-banks, decoded as allbank::allbankFromJson decodes the banks.
std::optional<QList<AllMobileBank>> allMobileBankFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace mobilebank
