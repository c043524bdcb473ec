#pragma once

#include "core/record.h"

namespace allbank {

// One bank the hotel works with (GET /api/banks). The bank pages list, rename and delete them;
// every payment form offers their names and sends the chosen one's id. Every field may be absent
// (missing or null in the reply).
struct Allbank {
    std::optional<qint64> id;
    std::optional<qint64> hotelId; // read and written back, used by no page
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Allbank::id),
            record::field("hotel_id", &Allbank::hotelId), record::field("name", &Allbank::name));
    }
    BRINMOOR_RECORD(Allbank)
};

// The reply of GET /api/banks: a JSON array of bank objects, in array order. No value when the
// text is not JSON, not an array, holds an element that is not an object, or a value of another
// type (an id written as "12" or 12.0); `error` gets the reason for the debug console.
std::optional<QList<Allbank>> allbankFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allbank
