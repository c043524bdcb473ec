#pragma once

#include "accounts/banktransition.h"
#include "accounts/mobiletransition.h"
#include "accounts/records/allbank.h"
#include "accounts/records/mobilebank.h"
#include "core/changenotifier.h"
#include "ui/crud.h"

#include <QList>

class QWidget;

// The two small ledgers of the hotel: deposits into and withdrawals from its banks
// (/api/bank-transactions) and cash-in and cash-out of its mobile-money services
// (/api/mobile-transactions), with the bank and mobile-money lists that their forms offer.
// Requests carry exactly Accept and Authorization; creates and updates are multipart forms of
// text fields.
//
// - A successful fetch replaces its list whole; nothing else changes a list (a page that wants a
//   save shown fetches again).
// - `isloading` is one flag for both account list fetches: on from the start of either until the
//   first of them ends, with a reply or without one, so a form's spinner never stays up.
// - Writes show a floating notification on the page that asked: the text form of the reply's
//   "message" (status 200) or "errors" (any other status), whatever JSON it holds. A reply that
//   is not a JSON object shows nothing.
// - Every operation completes (ok: status 200 and a readable reply) once the holder has notified
//   its listeners, also when no usable reply arrived, so the page that waits gets its button back.
class BanktransitionProvider : public ChangeNotifier {
    Q_OBJECT
public:
    BanktransitionProvider() = default;

    const QList<allbank::Allbank> &banklist() const { return banklist_; }
    const QList<mobilebank::AllMobileBank> &mobilebanklist() const { return mobilebanklist_; }
    bool isloading() const { return isloading_; }
    const QList<banktransition::Allbanktransition> &banktransitionlist() const
    {
        return banktransitionlist_;
    }
    const QList<mobiletransition::AllMobiletransition> &mobiletransitionlist() const
    {
        return mobiletransitionlist_;
    }

    // GET /api/banks into banklist, GET /api/mobile-banks into mobilebanklist. Another status
    // writes the body to the debug console and keeps the list.
    void gelallbanktype(crud::Completion done = {});
    void getallmobilebanktype(crud::Completion done = {});

    // GET /api/bank-transactions, GET /api/mobile-transactions. `isloading` is not touched.
    void getallbanktransition(crud::Completion done = {});
    void getallmobiletransition(crud::Completion done = {});

    // POST /api/bank-transactions, multipart "bank_id", "date", "type", "amount", "note", every
    // value as given (the date unpadded, the amount and note as typed).
    void newbanktransition(const QString &bankId, const QString &date, const QString &type,
        const QString &amount, const QString &note, QWidget *page, crud::Completion done = {});
    // POST /api/bank-transactions/<id>: the same five fields, then "_method" = "put".
    void updatebanktransition(const QString &bankId, const QString &date, const QString &type,
        const QString &amount, const QString &note, QWidget *page, qint64 id,
        crud::Completion done = {});
    // DELETE /api/bank-transactions/<id>.
    void deletebanktransition(qint64 id, QWidget *page, crud::Completion done = {});

    // The mobile-money twins, "mobile_bank_id" first. A refused create or update writes the
    // reply body to the debug console, a refused delete the reason phrase of its status line.
    void newmobilebanktransition(const QString &mobileBankId, const QString &date,
        const QString &type, const QString &amount, const QString &note, QWidget *page,
        crud::Completion done = {});
    void updatemobilebanktransition(const QString &mobileBankId, const QString &date,
        const QString &type, const QString &amount, const QString &note, QWidget *page, qint64 id,
        crud::Completion done = {});
    void deletemobilebanktransition(qint64 id, QWidget *page, crud::Completion done = {});

private:
    void write(const ServiceRequest &request, crud::Console console, QWidget *page,
        crud::Completion done);

    QList<allbank::Allbank> banklist_;
    QList<mobilebank::AllMobileBank> mobilebanklist_;
    bool isloading_ = false;
    QList<banktransition::Allbanktransition> banktransitionlist_;
    QList<mobiletransition::AllMobiletransition> mobiletransitionlist_;
};
