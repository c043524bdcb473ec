#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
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

    // The record the newest load brought; nothing while it runs or after it failed, so that a
    // page never fills itself from a copy an earlier visit loaded (core/heldrecord.h).
    const hotelrules::HotelRules *rules() const { return rules_.held(); }
    bool loading() const { return loading_; }
    bool updating() const { return updating_; }

    // GET /api/rules. The record held before goes at once; status 200 keeps the record; anything
    // else leaves none (the body goes to the debug console). Clears the loading flag and notifies
    // in every case.
    void gethotelrules(crud::Completion done = {});
    // POST /api/rules/update/<id>, multipart: the nine texts in form order, then "_method" =
    // "put". A floating notification on `context` shows the reply's "message" (200) or "errors".
    // The record itself is not changed.
    void updatehotelrules(
        const HotelRuleTexts &texts, qint64 id, QWidget *context, crud::Completion done = {});

private:
    HeldRecord<hotelrules::HotelRules, std::monostate> rules_;
    bool loading_ = false;
    bool updating_ = false;
};
