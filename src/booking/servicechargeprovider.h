#pragma once

#include "accounts/records/paymentlists.h"
#include "booking/bookingroomservice.h"
#include "booking/servicechargetype.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/serviceclient.h"
#include "ui/crud.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

// The state behind the room service charge page: the services a charge applies to, the banks and
// mobile-money accounts of its payment inputs, and the charge request.
class ServiceChargeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // What the page gives the charge request; a value that is nothing travels as JSON null.
    struct Charge {
        std::optional<QString> bank; // the bank's id
        std::optional<QString> charge;
        std::optional<QString> mfsPaymentType; // the mobile-money account's id
        std::optional<QString> paid;
        std::optional<QString> paymentMethod;
        std::optional<QString> roomNumber;
        std::optional<QString> serviceId;
    };

    ServiceChargeProvider();

    const QList<servicechargetype::ServicesChargetype> &services() const { return services_; }
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }

    // The chain GET /api/charge-applicable-service, then GET /api/banks, then GET
    // /api/mobile-banks: each step starts the next only when its reply was 200 and decoded, so a
    // failed step stops it and the lists it would have filled stay as they were. `done` runs once
    // the chain has ended, however: true when every step succeeded.
    void getservicechargetype(crud::Completion done = {});
    // Whether the services step of the newest chain succeeded (the bank lists may still have
    // failed), and whether both bank lists are loaded.
    bool servicesLoaded() const { return servicesLoaded_; }
    bool paymentListsLoaded() const { return paymentLists_.loaded(); }
    // The bank lists alone, again ("Reload" under Bank and MFS).
    void getallbanktype(crud::Completion done = {});

    // True while a charge request waits for its reply (the page's "Save" is a spinner then).
    bool busy() const { return busy_; }
    // POST /api/service-charge-store, JSON "room_number", "service_id", "charge", "paid",
    // "payment_method", "mfs_payment_type", "bank". The reply shows in the plain notification
    // on `page`: its "message" when that is a text, else the text form of its "errors", whatever
    // the status; once the page is gone the notice names the charge by its room and amount
    // ("Service Charge for room 204, amount 300: ..."). The body goes to the debug console.
    // `done` learns how it ended: a 200 with words is a success; a reply lost after it was sent,
    // or a 2xx without readable words, leaves whether the charge was stored unknown
    // (crud::Outcome::Unknown).
    void servicechargestore(const Charge &charge, QWidget *page, crud::OutcomeCompletion done = {});

    // What the service holds charged to room `roomNumber` now: the booking that holds the room
    // (none when no booked room has that number) and that booking's services, in the service's
    // order.
    struct RoomCharges {
        std::optional<qint64> bookingId;
        QList<bookingroomservice::Bookingroomservice> services;
    };
    // The charges the newest check brought when it asked for `roomNumber`; null while it runs,
    // after it failed, or for another room.
    const RoomCharges *chargesFor(const QString &roomNumber) const
    {
        return charges_.recordFor(roomNumber);
    }
    // Asks the service what is charged to room `roomNumber` now (after a charge whose outcome is
    // not known): GET /api/bookings, then GET /api/booking-services/<id> of the booking that
    // holds the first booked room of that number (the one a charge goes to). `done` gets true once
    // the charges (or that the room has no booking) are held, false when a step failed.
    void checkRoom(const QString &roomNumber, crud::Completion done);

private:
    void handleChargeReply(const ServiceReply &reply, const crud::OutcomeNotice &notice,
        const crud::OutcomeCompletion &done);
    void checkServices(
        HeldRecord<RoomCharges, QString>::Ticket ticket, qint64 bookingId, crud::Completion done);

    QList<servicechargetype::ServicesChargetype> services_;
    bool servicesLoaded_ = false;
    PaymentLists paymentLists_;
    bool busy_ = false;
    HeldRecord<RoomCharges, QString> charges_;
};
