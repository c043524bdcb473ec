#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace allrooms {

// One room of the room list (GET /api/rooms); the room-rent forms decode the same list. Every
// value may be absent or null; a value of another type fails the whole reply.
struct Allrooms {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> number;
    std::optional<QString> type; // the room type's name
    std::optional<QString> beds; // as typed in the form's "Bed" field
    std::optional<qint64> rate; // the rent
    std::optional<QString> facing;
    std::optional<QString> situate;
    std::optional<QString> area;
    std::optional<QString> bath; // "Available" or "Not Available"
    Json description; // taken as it comes (text or null)
    std::optional<QString> photo; // the display photo's address
    std::optional<qint64> occupancy;

    // The thirteen keys in the service's order.
    static constexpr auto fields()
    {
        using R = Allrooms;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("number", &R::number), record::field("type", &R::type),
            record::field("beds", &R::beds), record::field("rate", &R::rate),
            record::field("facing", &R::facing), record::field("situate", &R::situate),
            record::field("area", &R::area), record::field("bath", &R::bath),
            record::field("description", &R::description), record::field("photo", &R::photo),
            record::field("occupancy", &R::occupancy));
    }
    BRINMOOR_RECORD(Allrooms)
};

// A JSON array of rooms, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allrooms>> allroomsFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allrooms
