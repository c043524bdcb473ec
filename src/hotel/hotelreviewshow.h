#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace hotelreviewshow {

// A guest's review of the hotel (GET /api/reviews). The ids and the status arrive as texts; "id"
// is an integer. Every value may be absent or null; a value of another type fails the reply.
struct Hotelreviewshow {
    std::optional<QString> name;
    std::optional<QString> photo; // not shown
    std::optional<qint64> id;
    std::optional<QString> userId; // not shown
    std::optional<QString> hotelId;
    std::optional<QString> review;
    std::optional<QString> status; // "0" not approved, anything else approved

    static constexpr auto fields()
    {
        using R = Hotelreviewshow;
        return record::fields(record::field("name", &R::name), record::field("photo", &R::photo),
            record::field("id", &R::id), record::field("user_id", &R::userId),
            record::field("hotel_id", &R::hotelId), record::field("review", &R::review),
            record::field("status", &R::status));
    }
    BRINMOOR_RECORD(Hotelreviewshow)
};

// A JSON array of hotel reviews, in array order; no value (and a reason) when any element fails.
std::optional<QList<Hotelreviewshow>> hotelreviewshowFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotelreviewshow
