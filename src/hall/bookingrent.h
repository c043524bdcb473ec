#pragma once

#include "core/record.h"

namespace bookingrent {

// The rent of one hall for one unit of a booking type, one day or one hour (POST /api/get-rent).
// The service writes it as a decimal text; it may be absent.
struct Bookingrent {
    std::optional<QString> rent;

    static constexpr auto fields() { return record::fields(record::field("rent", &Bookingrent::rent)); }
    BRINMOOR_RECORD(Bookingrent)
};

// The reply of POST /api/get-rent: one JSON object. No value when the text is not an object or
// "rent" is not a text; `error` gets the reason for the debug console.
std::optional<Bookingrent> bookingrentFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace bookingrent
