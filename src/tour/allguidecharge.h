#pragma once

#include "core/record.h"

#include <QMetaType>

// The guides' price list: one guide's charge for one type of hire (GET /api/tour-charges).
namespace allguidecharge {

// One charge: "Daily", "Hourly", or "Package" for a given tour package. The service joins in the
// guide's and the package's names. Every field may be absent.
struct AllGuideCharge {
    std::optional<qint64> id;
    std::optional<QString> hotelId;
    std::optional<QString> guideId;
    std::optional<QString> type; // "Daily", "Hourly" or "Package"
    Json tourPackageId; // taken as it comes; no page reads it
    std::optional<QString> charge;
    std::optional<QString> name; // the guide's
    Json package; // the package's name, as it comes (the pages show a text as it is)

    static constexpr auto fields()
    {
        using R = AllGuideCharge;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("guide_id", &R::guideId), record::field("type", &R::type),
            record::field("tour_package_id", &R::tourPackageId),
            record::field("charge", &R::charge), record::field("name", &R::name),
            record::field("package", &R::package));
    }
    BRINMOOR_RECORD(AllGuideCharge)
};

// A JSON array of charge objects, in array order; no value when the text is not such an array.
std::optional<QList<AllGuideCharge>> allGuideChargeFromJson(
    const QByteArray &text, QString *error = nullptr);

// The package's name as the pages show it: a text as it is, none as the empty text, any other
// value in its text form.
QString packageText(const AllGuideCharge &charge);

} // namespace allguidecharge

Q_DECLARE_METATYPE(allguidecharge::AllGuideCharge)
