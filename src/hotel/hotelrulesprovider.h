#pragma once

#include "core/changenotifier.h"
#include "hotel/hotelrules.h"
#include "ui/crud.h"

#include <QString>

#include <optional>

class QWidget;

// The texts of the house-rules form, one per control, as they are sent.
struct HotelRuleTexts {
    QString minimumStay;
    QString security;
    QString onSiteStaff;
    QString houseKeeping;
    QString houseKeepingFrequency;
    QString frontDesk;
    QString extraPeople;
    QString securityDeposite;
    QString cancellation;
};

// The hotel's house rules: the one record of GET /api/rules, and its update. Requests carry
// Accept and Authorization.
class HotelRulesProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HotelRulesProvider() = default;

    // The last loaded record; nothing until a load has succeeded.
    const std::optional<hotelrules::HotelRules> &rules() const { return rules_; }
    bool loading() const { return loading_; }
    bool updating() const { return updating_; }

    // GET /api/rules. Status 200 replaces the record; anything else keeps it (the body goes to
    // the debug console). Clears the loading flag and notifies in every case.
    void gethotelrules(crud::Completion done = {});
    // POST /api/rules/update/<id>, multipart: the nine texts in form order, then "_method" =
    // "put". A floating notification on `context` shows the reply's "message" (200) or "errors".
    // The record itself is not changed.
    void updatehotelrules(
        const HotelRuleTexts &texts, qint64 id, QWidget *context, crud::Completion done = {});

private:
    std::optional<hotelrules::HotelRules> rules_;
    bool loading_ = false;
    bool updating_ = false;
};
