#pragma once

#include "accounts/records/allbank.h"
#include "accounts/records/mobilebank.h"
#include "core/changenotifier.h"
#include "ui/crud.h"

#include <QList>

class QWidget;

// The hotel's banks (/api/banks) and mobile-money services (/api/mobile-banks) for the two pages
// that keep them. Requests carry exactly Accept and Authorization. It keeps no busy flag.
//
// Every operation completes with its outcome once the holder has notified its listeners:
// - a reply that could be read (any status): the holder notifies, the page goes on (a reload, a
//   dialog closing);
// - no reply, or one that cannot be read (a write's body that is not a JSON object, a list that
//   does not decode): nothing is shown, the lists stay, the holder does not notify; the outcome
//   says so, and the page's next step does not run.
// The writes never change the lists: the pages reload the list they show.
class BankProvider : public ChangeNotifier {
    Q_OBJECT
public:
    BankProvider() = default;

    const QList<allbank::Allbank> &banks() const { return banks_; }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const { return mobileBanks_; }

    // GET /api/banks. Status 200 replaces the bank list; another status writes the body to the
    // debug console and keeps it.
    void getallbank(crud::OutcomeCompletion done = {});
    // POST /api/banks, multipart "name". A floating notification on `page` shows the text form of
    // the reply's "message" (status 200) or "errors" (any other status).
    void newbankadd(const QString &name, QWidget *page, crud::OutcomeCompletion done = {});
    // POST /api/banks/<id>, multipart "name", "_method" = "put" (never a PUT). Writes the name to
    // the debug console first. Notification as newbankadd.
    void updatebank(
        const QString &name, QWidget *page, qint64 id, crud::OutcomeCompletion done = {});
    // DELETE /api/banks/<id>. Notification as newbankadd.
    void deletebank(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

    // The same four for the mobile-money services; addmobilebank also writes the body of a
    // refusal to the debug console.
    void gelallmobilebank(crud::OutcomeCompletion done = {});
    void addmobilebank(const QString &name, QWidget *page, crud::OutcomeCompletion done = {});
    void updatemobilebank(
        const QString &name, QWidget *page, qint64 id, crud::OutcomeCompletion done = {});
    void deletemobilebank(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    void write(const ServiceRequest &request, crud::Console console, QWidget *page,
        crud::OutcomeCompletion done);
    void fetch(const QString &path, crud::Apply apply, crud::OutcomeCompletion done);

    QList<allbank::Allbank> banks_;
    QList<mobilebank::AllMobileBank> mobileBanks_;
};
