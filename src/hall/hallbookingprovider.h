#pragma once

#include "accounts/records/paymentlists.h"
#include "bookedrooms/allbookroom.h"
#include "core/changenotifier.h"
#include "core/requesttickets.h"
#include "core/recordlist.h"
#include "hall/allhallbooking.h"
#include "hall/bookingrent.h"
#include "hall/hall.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The values of one hall booking, as the form holds them when it sends. An absent hall, room,
// guest type, booking type, payment method or paid text stops the booking before it is sent; the
// customer's details and the account ids travel as "" when absent; the four date and time texts
// and the rent always travel as they stand.
struct HallBookingValues {
    std::optional<QString> hallId;
    std::optional<QString> roomId;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> bookingType;
    QString startTime;
    QString endTime;
    QString startDate;
    QString endDate;
    QString rent;
    std::optional<QString> paymentMethod;
    std::optional<QString> bank;
    std::optional<QString> paid;
    std::optional<QString> mfsPaymentType;
};

// The hall bookings (/api/hall-bookings) and what the booking form offers: the halls, the rooms
// booked at present, the rent of one hall for one unit of a booking type, the banks and the
// mobile-money accounts. Requests carry exactly Accept and Authorization; only status 200 is
// success; a successful load replaces its list whole and nothing reloads a list by itself. The
// create and the delete show the reply's "message" (200) or "error" in a floating notification on
// the page and notify; a reply that is not a JSON object shows nothing and notifies nobody.
class HallbookingProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HallbookingProvider() = default;

    // Grows with the hotel's business, so held compactly.
    const record::List<allhallbooking::Allhallbooking> &hallbookings() const
    {
        return hallbookings_;
    }
    const QList<allbookroom::Allbookroom> &bookedRooms() const { return bookedRooms_; }
    const QList<hall::Hall> &halls() const { return halls_; }
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }
    // Set while the halls or the booked rooms load (the form's spinner); every ending of either
    // load clears it.
    bool isBusy() const { return busy_; }

    // The rent of one unit of hall `hallId` for `type`, when the rent held was asked for exactly
    // those; nothing otherwise (another hall's or type's rent is never used for this one).
    std::optional<bookingrent::Bookingrent> rentFor(const QString &hallId, const QString &type) const;

    // GET /api/hall-bookings: status 200 replaces the bookings; another status writes the body to
    // the debug console. Notifies after a readable reply.
    void gelallhallbooking(crud::OutcomeCompletion done = {});
    // GET /api/halls and GET /api/booked-room, each under the busy flag; the holder notifies
    // however the load ends.
    void gelallhall(crud::OutcomeCompletion done = {});
    void getbookroom(crud::OutcomeCompletion done = {});
    // POST /api/get-rent, multipart "hall_id", "type"; the type and the hall id, and then any
    // reply body, go to the debug console. Sends nothing without a hall or a type. Only the reply
    // to the newest request is kept, with the hall and type it was asked for: a late reply for a
    // hall chosen before changes nothing. Notifies after a readable reply.
    void getbookingrent(const std::optional<QString> &hallId, const std::optional<QString> &type);
    // GET /api/banks, and on success GET /api/mobile-banks; each notifies after a readable reply.
    // `done` runs once they have ended: Success when each succeeded, else the outcome of the one
    // that did not.
    void getallbanktype(crud::OutcomeCompletion done = {});
    void getallmobilebanktype(crud::OutcomeCompletion done = {});
    bool banksLoaded() const { return paymentLists_.banksLoaded(); }
    bool mobileBanksLoaded() const { return paymentLists_.mobileBanksLoaded(); }
    // POST /api/hall-bookings: the seventeen multipart fields "hall_id", "room_id", "type",
    // "name", "phone", "email", "address", "booking_type", "start_time", "end_time",
    // "start_date", "end_date", "rent", "payment_method", "bank", "paid", "mfs_payment_type".
    // Returns false, sending nothing, when a value the booking needs is absent.
    bool newhallbooking(
        QWidget *page, const HallBookingValues &booking, crud::OutcomeCompletion done = {});
    // DELETE /api/hall-bookings/<id>, no body.
    void deletehallbooking(QWidget *page, qint64 id, crud::OutcomeCompletion done = {});

private:
    struct HeldRent {
        QString hallId;
        QString type;
        bookingrent::Bookingrent rent;
    };

    bool busy_ = false;
    record::List<allhallbooking::Allhallbooking> hallbookings_;
    QList<allbookroom::Allbookroom> bookedRooms_;
    QList<hall::Hall> halls_;
    PaymentLists paymentLists_;
    std::optional<HeldRent> rent_;
    RequestTickets<> rentTickets_; // only the newest rent request is kept
};
