#pragma once

#include "accounts/records/paymentlists.h"
#include "booking/bookingroominfo.h"
#include "booking/bookingroomservice.h"
#include "booking/checkoutdue.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/json.h"
#include "ui/crud.h"
#include "ui/paymentfields.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The state behind the update and check-out tab sets of a booked room: one booking record at a
// time (the one loaded last) with its payments as the service sent them, the amount due and the
// services of a booking, the bank and mobile-money accounts of the payment forms, the guest's
// identity photo picked for the header update, and the four sending operations.
//
// What belongs to which booking: the record, the due and the services each remember the booking
// they were loaded for, and the pages ask for them by id (recordFor, dueFor, servicesFor), so a
// tab never shows another booking's data. Each is held as the answer to its newest load only
// (core/heldrecord.h): a load that a page starts drops what was held before, so a page whose own
// load failed finds nothing, never a copy an earlier visit loaded, and says what could not be
// loaded. A late reply for a booking the user has left never tears down the tab set now open.
// The reload of the record after a send went through drops what is held at once (a tab built
// from it would send the values from before the change back and undo it): until its answer
// reloadingFor(id) says so, the tab set shows it as loading and the tab pages send nothing. The
// reload of the due after a check-out keeps the figures until its answer (nothing sends them),
// and drops them when it fails: they are then known to be out of date.
//
// The outcomes of the four sends belong to the booking that sent them, not to the tab page that
// sent (a tab page goes at every switch of tab): each is told on the tab set that sent while it is
// shown, and as a plain notification naming the booking ("Booking INV-9: ...") once it is gone.
// What follows a success (the reload of the record, or of the due after a check-out) happens only
// while that booking is the one opened last, so it never repaints another booking's tab set.
//
// Flags: loading() is set while a bank-list chain or the newest services load runs, and every
// ending of either (a refusal, a reply that cannot be read, no reply at all) clears its share. A
// services load asked for before the newest (of a booking the user has left) counts no more: it
// would hold the tab now open behind a spinner until its own answer.
// sendingFor(id) is set while one of the four sending operations of that booking runs and cleared
// however it ends; another booking's sends leave it alone. busyFor(id) adds the reload of the
// record that follows a send's success: a tab page of the booking offers nothing to send until
// both have ended.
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
    // The held record when it was loaded for `bookingId` and its header's "id" is `bookingId`;
    // nothing otherwise.
    std::optional<bookingroominfo::BookingInfo> recordFor(qint64 bookingId) const;
    // The payments of the held record, whichever booking it is: every bank payment, then every
    // cash payment, then every mobile-money payment, each group in the service's order.
    QList<RawPayment> payments() const;
    // The payments of booking `bookingId`'s held record; none when another (or none) is held.
    QList<RawPayment> paymentsFor(qint64 bookingId) const;
    // GET /api/bookings/<id> (JSON content type). The record held before goes at once; status
    // 200 with a booking keeps the record and the payment list together, but only when no record
    // was asked for since.
    void bookinginfoedit(const QString &bookingId, crud::Completion done = {});
    // Whether `bookingId` is the booking whose record was asked for last: the one a tab set opened
    // last, and the only one a send's success reloads.
    bool isOpenedLast(qint64 bookingId) const;
    // Whether `bookingId`'s record is being loaded again after a send of it went through (the
    // record from before the send is no longer held meanwhile).
    bool reloadingFor(qint64 bookingId) const;

    // ---- Due and services ----
    // The due the newest due load brought for `bookingId`; nothing while it loads, after it
    // failed, or while another booking's due is held.
    std::optional<checkoutdue::Checkoutdue> dueFor(qint64 bookingId) const;
    // GET /api/total-due/<id> (JSON content type). The due held before goes at once; of
    // overlapping loads the one made last decides.
    void getcheckoutdue(qint64 bookingId, crud::Completion done = {});
    // The services the newest services load brought for `bookingId`; nothing while it loads,
    // after it failed, or while another booking's are held (an empty list is a readable answer).
    std::optional<QList<bookingroomservice::Bookingroomservice>> servicesFor(
        const QString &bookingId) const;
    // GET /api/booking-services/<id> (JSON content type), under the loading flag. The services
    // held before go at once.
    void getbookingroomservice(const QString &bookingId, crud::Completion done = {});

    // ---- Bank lists ----
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }
    // Whether, with no chain of them on its way, the newest one did not bring both lists
    // (PaymentLists::loaded): the payment tabs then say so instead of offering the lists an
    // earlier visit loaded, or empty drop-downs.
    bool paymentListsMissing() const { return bankChains_ == 0 && !paymentLists_.loaded(); }
    // GET /api/banks, then (after a 200 that decoded) GET /api/mobile-banks, under the loading
    // flag until the chain ends, however it ends.
    void getallbanktype();

    // ---- Flags ----
    bool loading() const { return bankChains_ > 0 || servicesLoading_; }
    // Whether a send of booking `bookingId` runs.
    bool sendingFor(qint64 bookingId) const { return sending_.value(bookingId) > 0; }
    // Whether the due of `bookingId` is being checked after a check-out whose outcome is not
    // known: the figures are then marked as being checked, not shown.
    bool dueCheckingFor(qint64 bookingId) const { return due_.checks(bookingId); }
    // Whether `bookingId`'s record is being checked after a send whose outcome is not known.
    bool checkingFor(qint64 bookingId) const { return record_.checks(QString::number(bookingId)); }
    // Whether a send of booking `bookingId` runs, or the reload of its record after one, or the
    // check of its due after a check-out whose outcome is not known: the same send waits.
    bool busyFor(qint64 bookingId) const
    {
        return sendingFor(bookingId) || reloadingFor(bookingId) || dueCheckingFor(bookingId);
    }

    // ---- The identity photo ----
    const std::optional<NidPhoto> &photo() const { return photo_; }
    // The open-file dialog for one file of any type over `page`; a cancel keeps what was held.
    void photosuploadgallay(QWidget *page);
    // Forgets the picked photo (a tab set opens, a header update went through).
    void dropPhoto();

    // ---- Sending ----
    // Each send takes `page`, the tab set that sent (BookingTabSet::outcomeOwner), on which its
    // outcome is told while it is shown; once it is gone the outcome is a plain notification that
    // names the booking. With no page at all the outcome is told unnamed.
    //
    // Multipart POST /api/bookings/<id>: the seventeen text fields ("_method" = "put" before
    // "room"), then the file part "nid" when a photo is held. Tells "message" or "errors"; a
    // success drops the photo and reloads the record when this booking is the one opened last (a
    // user who has moved to another booking sees it afresh when opening it again), the record
    // from before the update no longer held meanwhile (reloadingFor). `done` gets true for 200.
    void bookinginfoupdate(
        qint64 bookingId, QWidget *page, const HeaderUpdate &values, crud::Completion done = {});
    // Multipart POST /api/booking-detail/update/<id>: "_method" = "put", then room_id[i],
    // person[i], name[i], check_in[i], check_out[i], each list over its own length. Tells
    // "message" or "errors"; a success reloads the record as the header update does.
    void bookingdetailsinfoupdate(
        qint64 bookingId, QWidget *page, const RoomLines &lines, crud::Completion done = {});
    // POST /api/booking/payment, a JSON object of 14 keys; a value that is nothing is null.
    // Tells "message" or "errors"; a success reloads the record (and so the payments) as the
    // header update does.
    void newpayment(qint64 bookingId, const std::optional<QString> &invoice, QWidget *page,
        const PaymentValues &payment, crud::Completion done = {});
    // The same payment with a fifteenth key "checkout": "yes". Tells "CheckOut Success" after a
    // 200, and reloads the due when this booking is the one opened last; else "Checkout Not
    // Success". Both are plain notifications, told whatever became of the tab page that sent, so
    // that nobody checks out twice for want of an answer. Neither is told when no reply came, as
    // the check-out may well have happened: the shared notice that the outcome is unknown is told
    // instead. `done` gets true for 200, and does not run when no reply came.
    void checkout(qint64 bookingId, const std::optional<QString> &invoice, QWidget *page,
        const PaymentValues &payment, crud::Completion done = {});

private:
    struct Loaded {
        bookingroominfo::BookingInfo record;
        QList<RawPayment> payments;
    };
    // Whose send it is and where its outcome is told.
    struct Sender {
        qint64 bookingId = 0;
        QString name; // "Booking INV-9": how an outcome names the booking once its tab set is gone
        QPointer<QWidget> page;
        bool namedPage = false;
    };
    // What a send's outcome tells: the reply's "message" or "errors", or the check-out's fixed
    // texts.
    enum class Told { MessageOrErrors, CheckOutTexts };
    using SendThen = std::function<void(crud::Outcome)>;

    static std::optional<Loaded> decodeBooking(const QByteArray &body, QString *error);
    static Json paymentBody(qint64 bookingId, const std::optional<QString> &invoice,
        const PaymentValues &payment);
    Sender senderOf(qint64 bookingId, const std::optional<QString> &invoice, QWidget *page) const;
    // Sends `request` for `sender`'s booking under its sending flag; tells the outcome, notifies,
    // then runs `then`.
    void sendFor(const ServiceRequest &request, const Sender &sender, Told told,
        crud::Console consoleRule, SendThen then);
    void sendReplied(const ServiceReply &reply, const QString &what, const Sender &sender,
        Told told, crud::Console consoleRule, const SendThen &then);
    // The record reloaded after a send of `bookingId` that went through, or whose outcome is not
    // known (then checked), while it is the one opened last; what was held goes at once. Nothing
    // for another outcome.
    void reloadAfterSend(qint64 bookingId, crud::Outcome outcome);
    // The due reloaded after a check-out of `bookingId` that went through (the figures stay until
    // the answer), or checked after one whose outcome is not known (the figures go at once),
    // while it is the one opened last. Nothing for another outcome.
    void reloadDueAfterCheckout(qint64 bookingId, crud::Outcome outcome);
    void loadRecord(HeldRecord<Loaded, QString>::Ticket ticket, crud::Completion done);
    void loadDue(HeldRecord<checkoutdue::Checkoutdue>::Ticket ticket, crud::Completion done);

    // Each held for the booking id its newest load asked for.
    HeldRecord<Loaded, QString> record_;
    HeldRecord<checkoutdue::Checkoutdue> due_;
    HeldRecord<QList<bookingroomservice::Bookingroomservice>, QString> services_;
    PaymentLists paymentLists_;
    std::optional<NidPhoto> photo_;
    int bankChains_ = 0;
    bool servicesLoading_ = false; // the newest services load runs
    QHash<qint64, int> sending_; // the sends running, per booking
};
