#pragma once

#include "core/record.h"

// The hotel's tour packages: a named tour with a duration (GET /api/packages).
namespace allpackage {

// Every field may be absent.
struct Allpackage {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> name;
    std::optional<QString> duration; // free text

    static constexpr auto fields()
    {
        using R = Allpackage;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("name", &R::name), record::field("duration", &R::duration));
    }
    BRINMOOR_RECORD(Allpackage)
};

// A JSON array of package objects, in array order; no value when the text is not such an array.
std::optional<QList<Allpackage>> allpackageFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allpackage
