#pragma once

#include "core/lookupentry.h"

// What the tour and guide-charge forms offer: the guides, the tour packages and the rooms
// (GET /api/tour-helper-info).
namespace tourhelper {

// The charge type whose charge comes with a tour package.
inline const QString package = QStringLiteral("Package");

// The three look-up lists, each in reply order. The forms pick rooms from the booked rooms
// instead of "rooms".
struct TourHelper {
    QList<lookupentry::Named> guides;
    QList<lookupentry::Named> packages;
    QList<lookupentry::Room> rooms;

    static constexpr auto fields()
    {
        using R = TourHelper;
        using Named = record::ListReply<lookupentry::Named>;
        return record::fields(record::field<Named>("guides", &R::guides),
            record::field<Named>("packages", &R::packages),
            record::field<record::ListReply<lookupentry::Room>>("rooms", &R::rooms));
    }
    BRINMOOR_RECORD(TourHelper)
};

// One JSON object with the three arrays; no value when the text is not such an object.
std::optional<TourHelper> tourHelperFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace tourhelper
