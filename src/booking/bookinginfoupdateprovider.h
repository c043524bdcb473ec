#pragma once

#include "accounts/records/paymentlists.h"
#include "booking/bookingroominfo.h"
#include "booking/bookingroomservice.h"
#include "booking/checkoutdue.h"
#include "core/changenotifier.h"
#include "core/json.h"
#include "ui/crud.h"
#include "ui/paymentfields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The state behind the update and check-out tab sets of a booked room: one booking record at a
// time (the one loaded last) with its payments as the service sent them, the amount due and the
// services of a booking, the bank and mobile-money accounts of the payment forms, the guest's
// identity photo picked for the header update, and the four sending operations.
//
// What belongs to which booking: the record, the due and the services each remember the booking
// they were loaded for, and the pages ask for them by id (recordFor, dueFor, servicesFor), so a
// tab never shows another booking's data, also when its own load failed.
//
// Replies for another booking: only the reply to the booking last asked for (bookinginfoedit)
// replaces the record, so a late reply for a booking the user has left never tears down the tab
// set now open. The outcomes of the header update and the check-out (the reload of the record, the
// check-out's notification and the reload of the due) belong to the holder: they happen also when
// the tab page that sent has gone.
//
// Flags: loading() is set while a bank-list chain or a services load runs, and every ending of
// either (a refusal, a reply that cannot be read, no reply at all) clears its share. sending() is
// set while one of the four sending operations runs and cleared however it ends.
class BookinginfoUpdateProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // Which array of the booking a payment came from.
    enum class PaymentGroup { Bank, Cash, Mobile };
    // One payment of the held booking, as the service sent it.
    struct RawPayment {
        PaymentGroup group;
        Json object;
    };

    // The guest's identity photo: the chosen file's path (sent) and name (shown).
    struct NidPhoto {
        QString path;
        QString name;
    };

    // The header update's texts, in the order the page saves them.
    struct HeaderUpdate {
        QString checkIn; // as the tab shows it, day-month-year
        QString checkOut;
        QString name;
        QString phone;
        QString email;
        QString address;
        QString adult;
        QString children;
        QString nidNumber;
        QString rent;
        QString vat;
        QString vatAmount;
        QString subtotal;
        QString discount;
        QString total;
        QString room; // the number of rooms
    };

    // The room lines' texts, one entry per line in line order. Each list travels over its own
    // length.
    struct RoomLines {
        QStringList roomIds;
        QStringList persons;
        QStringList names;
        QStringList checkIns;
        QStringList checkOuts;
    };

    BookinginfoUpdateProvider();

    // ---- The booking record ----
    // The record held last, whichever booking it is.
    const std::optional<bookingroominfo::BookingInfo> &record() const { return record_; }
    // The held record when its header's "id" is `bookingId`; nothing otherwise.
    std::optional<bookingroominfo::BookingInfo> recordFor(qint64 bookingId) const;
    // The payments of the held record: every bank payment, then every cash payment, then every
    // mobile-money payment, each group in the service's order.
    const QList<RawPayment> &payments() const { return payments_; }
    // GET /api/bookings/<id> (JSON content type). Status 200 with a booking replaces the record
    // and the payment list together, but only while `bookingId` is still the booking last asked
    // for; anything else keeps both.
    void bookinginfoedit(const QString &bookingId, crud::Completion done = {});

    // ---- Due and services ----
    // The due loaded last for `bookingId`; nothing before its first successful load, or while
    // another booking's due is held.
    std::optional<checkoutdue::Checkoutdue> dueFor(qint64 bookingId) const;
    // GET /api/total-due/<id> (JSON content type).
    void getcheckoutdue(qint64 bookingId, crud::Completion done = {});
    // The services loaded last for `bookingId`; empty otherwise.
    QList<bookingroomservice::Bookingroomservice> servicesFor(const QString &bookingId) const;
    // GET /api/booking-services/<id> (JSON content type), under the loading flag.
    void getbookingroomservice(const QString &bookingId, crud::Completion done = {});

    // ---- Bank lists ----
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }
    // GET /api/banks, then (after a 200 that decoded) GET /api/mobile-banks, under the loading
    // flag until the chain ends, however it ends.
    void getallbanktype();

    // ---- Flags ----
    bool loading() const { return bankChains_ > 0 || serviceLoads_ > 0; }
    bool sending() const { return sending_; }

    // ---- The identity photo ----
    const std::optional<NidPhoto> &photo() const { return photo_; }
    // The open-file dialog for one file of any type over `page`; a cancel keeps what was held.
    void photosuploadgallay(QWidget *page);
    // Forgets the picked photo (a tab set opens, a header update went through).
    void dropPhoto();

    // ---- Sending ----
    // Multipart POST /api/bookings/<id>: the seventeen text fields ("_method" = "put" before
    // "room"), then the file part "nid" when a photo is held. Shows "message" or "errors" on
    // `page`; a success drops the photo and reloads the record when this booking is still the one
    // last asked for (a user who has moved to another booking sees it afresh when opening it
    // again). `done` gets true for 200.
    void bookinginfoupdate(
        qint64 bookingId, QWidget *page, const HeaderUpdate &values, crud::Completion done = {});
    // Multipart POST /api/booking-detail/update/<id>: "_method" = "put", then room_id[i],
    // person[i], name[i], check_in[i], check_out[i], each list over its own length.
    void bookingdetailsinfoupdate(
        qint64 bookingId, QWidget *page, const RoomLines &lines, crud::Completion done = {});
    // POST /api/booking/payment, a JSON object of 14 keys; a value that is nothing is null.
    // Shows "message" or "errors" on `page`.
    void newpayment(qint64 bookingId, const std::optional<QString> &invoice, QWidget *page,
        const PaymentValues &payment, crud::Completion done = {});
    // The same payment with a fifteenth key "checkout": "yes". Shows the plain notification
    // "CheckOut Success" and reloads the due after a 200, else "Checkout Not Success", whatever
    // became of the page that sent. Neither runs when no reply came, as the check-out may well
    // have happened: the shared notice that the outcome is unknown is shown instead. `done` gets
    // true for 200, and does not run when no reply came.
    void checkout(qint64 bookingId, const std::optional<QString> &invoice,
        const PaymentValues &payment, crud::Completion done = {});

private:
    struct Loaded {
        bookingroominfo::BookingInfo record;
        QList<RawPayment> payments;
    };
    static std::optional<Loaded> decodeBooking(const QByteArray &body, QString *error);
    static Json paymentBody(qint64 bookingId, const std::optional<QString> &invoice,
        const PaymentValues &payment);

    std::optional<bookingroominfo::BookingInfo> record_;
    QString recordAsked_; // the booking last asked for: only its reply replaces the record
    std::optional<checkoutdue::Checkoutdue> due_;
    std::optional<qint64> dueBooking_; // whose due due_ is
    quint64 dueLoad_ = 0; // counts due loads: only the newest reply is kept
    QList<bookingroomservice::Bookingroomservice> services_;
    std::optional<QString> servicesBooking_;
    quint64 serviceLoad_ = 0;
    PaymentLists paymentLists_;
    std::optional<NidPhoto> photo_;
    int bankChains_ = 0;
    int serviceLoads_ = 0;
    bool sending_ = false;
    QList<RawPayment> payments_;
};
