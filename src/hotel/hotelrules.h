#pragma once

#include "core/record.h"

#include <QString>

#include <optional>

namespace hotelrules {

// The hotel's house rules, the one object of GET /api/rules. Every value may be absent or null.
struct HotelRules {
    std::optional<qint64> id; // used in the update path
    std::optional<qint64> hotelId;
    std::optional<QString> minimumStay;
    std::optional<QString> security;
    std::optional<QString> onSiteStaff;
    std::optional<QString> houseKeeping;
    std::optional<QString> houseKeepingFrequency;
    std::optional<QString> frontDesk;
    std::optional<QString> extraPeople;
    std::optional<qint64> securityDeposite;
    std::optional<QString> cancellation;

    static constexpr auto fields()
    {
        using R = HotelRules;
        using record::field;
        return record::fields(field("id", &R::id), field("hotel_id", &R::hotelId),
            field("minimum_stay", &R::minimumStay), field("security", &R::security),
            field("on_site_staff", &R::onSiteStaff), field("house_keeping", &R::houseKeeping),
            field("house_keeping_frequency", &R::houseKeepingFrequency),
            field("front_desk", &R::frontDesk), field("extra_people", &R::extraPeople),
            field("security_deposite", &R::securityDeposite),
            field("cancellation", &R::cancellation));
    }
    BRINMOOR_RECORD(HotelRules)
};

// The reply body of GET /api/rules; no value (and a reason) when it is not such an object.
std::optional<HotelRules> hotelRulesFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace hotelrules
