#pragma once

#include "core/record.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace allbookingvat {

// The hotel's one booking VAT record (GET /api/booking-vats answers one object, not a list). The
// VAT pages show and change it; the booking forms prefill their VAT from its `vat`.
struct Allbookingvat {
    std::optional<qint64> id; // the path key of update and delete
    std::optional<qint64> hotelId; // read and written back, never shown
    std::optional<qint64> vat; // the percentage: 15 means 15 %

    static constexpr auto fields()
    {
        using R = Allbookingvat;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("vat", &R::vat));
    }
    BRINMOOR_RECORD(Allbookingvat)
};

// One JSON object to one record; a missing key is null. No value (and a reason) when the text is
// not a JSON object or a value is not an integer.
std::optional<Allbookingvat> allbookingvatFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allbookingvat

Q_DECLARE_METATYPE(allbookingvat::Allbookingvat)
