#pragma once

#include "accounts/records/allbank.h"
#include "accounts/records/mobilebank.h"
#include "core/newestload.h"
#include "core/serviceclient.h"
#include "ui/crud.h"

#include <functional>

// The banks and mobile-money accounts a payment form offers (ui/paymentfields.h), and their
// loads: GET /api/banks, then, only after a 200 that decoded, GET /api/mobile-banks. A holder
// keeps one as a member and sends the loads by its own rules; the lists stay as they were when a
// load fails, but no longer count as loaded (core/newestload.h): a form whose own load of them
// failed says so instead of offering what an earlier visit loaded, or empty drop-downs
// (loaded()).
class PaymentLists {
public:
    // What follows a load that succeeded: the next load, or nothing after the last.
    using Then = std::function<void()>;
    // Sends GET `path` for the holder with `apply` on its 200, and runs `then` (when there is one)
    // only after a success; any other ending ends the loads as the holder's rules say.
    using Send = std::function<void(const QString &path, crud::Apply apply, Then then)>;

    const QList<allbank::Allbank> &banks() const { return banks_; }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const { return mobileBanks_; }
    // Whether the newest load of both lists (each list) has brought it (a 200 that decoded); false
    // from the moment a load of it is sent until it has, and the answer of a load sent before it
    // changes nothing.
    bool loaded() const { return banksLoaded() && mobileBanksLoaded(); }
    bool banksLoaded() const { return banksLoad_.loaded(); }
    bool mobileBanksLoaded() const { return mobileBanksLoad_.loaded(); }
    // The line of a payment form whose lists were never loaded.
    static QString failureText()
    {
        return QStringLiteral("The banks and mobile-money accounts could not be loaded.");
    }

    // The banks, then the mobile-money accounts.
    void getallbanktype(const Send &send)
    {
        const NewestLoad::Ticket ticket = banksLoad_.sent();
        send(QStringLiteral("/api/banks"),
            crud::decoded(&allbank::allbankFromJson,
                banksLoad_.onlyNewest(
                    ticket, [this](QList<allbank::Allbank> banks) { banks_ = std::move(banks); })),
            [this, send] { getallmobilebanktype(send); });
    }

    // The mobile-money accounts alone.
    void getallmobilebanktype(const Send &send)
    {
        const NewestLoad::Ticket ticket = mobileBanksLoad_.sent();
        send(QStringLiteral("/api/mobile-banks"),
            crud::decoded(&mobilebank::allMobileBankFromJson,
                mobileBanksLoad_.onlyNewest(ticket,
                    [this](QList<mobilebank::AllMobileBank> accounts) {
                        mobileBanks_ = std::move(accounts);
                    })),
            Then {});
    }

    // Both loads through crud::send for `holder`, with the token and by `rules`; `done` runs once,
    // with the outcome of the first load that did not succeed, or else of the last.
    void getallbanktype(
        ChangeNotifier *holder, const crud::Rules &rules, crud::OutcomeCompletion done = {})
    {
        getallbanktype([holder, rules, done](const QString &path, crud::Apply apply, Then then) {
            crud::send(ServiceRequest::get(path, HeaderSet::Token), holder, rules, nullptr,
                std::move(apply), crud::OutcomeCompletion([then, done](crud::Outcome outcome) {
                    if (outcome == crud::Outcome::Success && then)
                        then();
                    else if (done)
                        done(outcome);
                }));
        });
    }

    // The completion of a holder's own first load (the VAT record, the services) after which both
    // lists load through crud::send for `holder`: `done` (may be empty) runs once the chain has
    // ended, however, true only when that load and both lists succeeded.
    crud::Completion thenBothLists(ChangeNotifier *holder, crud::Completion done)
    {
        return [this, holder, done = std::move(done)](bool ok) {
            if (!ok) {
                if (done)
                    done(false);
                return;
            }
            getallbanktype(holder, crud::Rules {}, crud::okOnSuccess(done));
        };
    }

private:
    QList<allbank::Allbank> banks_;
    QList<mobilebank::AllMobileBank> mobileBanks_;
    NewestLoad banksLoad_;
    NewestLoad mobileBanksLoad_;
};
