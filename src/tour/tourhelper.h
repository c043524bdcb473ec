#pragma once

#include "core/record.h"

// What the tour and guide-charge forms offer: the guides, the tour packages and the rooms
// (GET /api/tour-helper-info).
namespace tourhelper {

// A guide, or a tour package: both are listed by id and name.
struct Guide {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Guide::id), record::field("name", &Guide::name));
    }
    BRINMOOR_RECORD(Guide)
};

// The name a guide or package is offered and found by in the forms' drop-downs.
inline const std::optional<QString> &nameOf(const Guide &entry)
{
    return entry.name;
}

// The charge type whose charge comes with a tour package.
inline const QString package = QStringLiteral("Package");

struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Room::id), record::field("number", &Room::number));
    }
    BRINMOOR_RECORD(Room)
};

// The three look-up lists, each in reply order. The forms pick rooms from the booked rooms
// instead of "rooms".
struct TourHelper {
    QList<Guide> guides;
    QList<Guide> packages;
    QList<Room> rooms;

    static constexpr auto fields()
    {
        using R = TourHelper;
        return record::fields(record::field("guides", &R::guides),
            record::field("packages", &R::packages), record::field("rooms", &R::rooms));
    }
    BRINMOOR_RECORD(TourHelper)
};

// One JSON object with the three arrays; no value when the text is not such an object.
std::optional<TourHelper> tourHelperFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace tourhelper
