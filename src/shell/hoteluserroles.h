#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// One role a person can hold at the hotel, offered on the sign-up's first page.
struct Datum {
    std::optional<QString> name;

    static constexpr auto fields() { return record::fields(record::field("name", &Datum::name)); }
    BRINMOOR_RECORD(Datum)
};

// The reply of GET /api/hotel-user-roles: an object whose "data" holds the roles ("data" must be
// an array; a role that cannot be read is left out, as from a list reply).
struct HotelUserroles {
    QList<Datum> data;

    static constexpr auto fields()
    {
        return record::fields(
            record::field<record::ListReply<Datum>>("data", &HotelUserroles::data));
    }
    BRINMOOR_RECORD(HotelUserroles)
};

// A JSON object text to the roles; no value when it cannot be read (`error` says why).
std::optional<HotelUserroles> hotelUserrolesFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace signup
