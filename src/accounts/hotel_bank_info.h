#pragma once

#include "core/record.h"

namespace hotel_bank_info {

// The hotel's own bank account (GET /api/bank-info): one record per hotel. Each value is a text
// or absent; any other JSON type (an account number sent as a number) fails the decode.
struct HotelBAnkinfo {
    std::optional<QString> bank;
    std::optional<QString> accountNumber;
    std::optional<QString> contactPerson;
    std::optional<QString> contactNumber;

    static constexpr auto fields()
    {
        using R = HotelBAnkinfo;
        return record::fields(record::field("bank", &R::bank),
            record::field("account_number", &R::accountNumber),
            record::field("contact_person", &R::contactPerson),
            record::field("contact_number", &R::contactNumber));
    }
    BRINMOOR_RECORD(HotelBAnkinfo)
};

// The reply of GET /api/bank-info: ONE JSON object, not an array. No value (and the reason in
// `error`) when the text is not such an object.
std::optional<HotelBAnkinfo> hotelBAnkinfoFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotel_bank_info
