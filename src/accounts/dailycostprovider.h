#pragma once

#include "accounts/alldailycost.h"
#include "accounts/records/paymentlists.h"
#include "core/changenotifier.h"
#include "core/requesttickets.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The daily costs of the four departments (/api/costs), filed under the department's code ("1"
// hotel, "2" restaurant, "3" parking, "4" hall; any other text is passed on unchanged), and the
// bank and mobile-money lists that the new-cost form offers. Requests carry exactly Accept and
// Authorization.
//
// One cost list serves every code, so the holder remembers which code it holds, and only the
// reply to the load made last applies (core/requesttickets.h): a reply for a code no longer asked
// is dropped, and a page reads the list only through costsFor(its code), which is empty while the
// holder holds another department's costs.
// So a list page never shows another department's costs, also when its own load fails.
class DailyCostProvider : public ChangeNotifier {
    Q_OBJECT
public:
    DailyCostProvider() = default;

    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }
    // True from the start of getallbanktype until the mobile-money reply, or a failed bank
    // reply, has been handled (with a reply or without one).
    bool busy() const { return busy_; }
    // The costs held for `code`: those of its last successful load, or none when the holder
    // holds another code's costs (or none at all).
    QList<alldailycost::AllDailyCost> costsFor(const QString &code) const;

    // GET /api/costs?type=<code>, the code appended unchanged. The body goes to the debug
    // console whatever the status. Completes true when a status-200 reply decoded.
    void getalldailycost(const QString &code, crud::Completion done = {});
    // GET /api/banks, then on success GET /api/mobile-banks, under the busy flag. `done` runs once
    // the loads have ended, after the holder has notified: with the outcome of the first that
    // did not succeed, else of the last. A form judges by it, not by the lists held (an earlier
    // visit's, kept when a load fails).
    void getallbanktype(crud::OutcomeCompletion done = {});
    // POST /api/costs, multipart "type", "date", "cause", "amount", "payment_method", "bank",
    // "mfs_payment_type" (an absent id travels as ""). A floating notification on `page` shows
    // the text form of the reply's "message" (200) or "errors" (another status). Completes true
    // on status 200.
    void newdailycost(const QString &code, const QString &date, const QString &cause,
        const QString &amount, QWidget *page, const QString &paymentMethod,
        const std::optional<QString> &bankId, const std::optional<QString> &mobileBankId,
        crud::Completion done = {});

private:
    PaymentLists paymentLists_;
    QList<alldailycost::AllDailyCost> costs_;
    std::optional<QString> costsCode_; // the code whose costs costs_ holds
    // The cost loads, each asking for a department's code: only the newest decides the list.
    RequestTickets<QString> costTickets_;
    bool busy_ = false;
};
