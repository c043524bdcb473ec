#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace roomreviewshow {

// A guest's review of a room (GET /api/room-reviews). As a hotel review, with the room's id; the
// ids and the status arrive as texts, "id" is an integer.
struct Roomreviewshow {
    std::optional<QString> name;
    std::optional<QString> photo; // not shown
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> roomId; // not shown
    std::optional<QString> userId; // not shown
    std::optional<QString> review;
    std::optional<QString> status; // "0" not approved, anything else approved

    static constexpr auto fields()
    {
        using R = Roomreviewshow;
        return record::fields(record::field("name", &R::name), record::field("photo", &R::photo),
            record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("room_id", &R::roomId), record::field("user_id", &R::userId),
            record::field("review", &R::review), record::field("status", &R::status));
    }
    BRINMOOR_RECORD(Roomreviewshow)
};

// A JSON array of room reviews, in array order; no value (and a reason) when any element fails.
std::optional<QList<Roomreviewshow>> roomreviewshowFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace roomreviewshow
