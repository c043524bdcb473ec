/*
 * Runs the requests behind the room service charge page and keeps their answers for it to read.
 * Loading fills the services and then passes on to the shared payment lists. Sending a charge
 * turns the reply into a text for the user and an outcome for the caller. When that outcome leaves
 * the charge in doubt, the caller can check the room, which takes two requests: the bookings, then
 * the services of the booking found. One ticket, taken at the start of a check, goes with both.
 */
#include "booking/servicechargeprovider.h"

#include "booking/allsingleroombooking.h"
#include "core/console.h"
#include "core/handover.h"
#include "core/recordlist.h"
#include "core/textform.h"
#include "ui/crud.h"
#include "ui/notifications.h"

namespace {

const QString chargePath = QStringLiteral("/api/service-charge-store");

} // namespace

ServiceChargeProvider::ServiceChargeProvider() = default;

void ServiceChargeProvider::getservicechargetype(crud::Completion done)
{
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/charge-applicable-service"), HeaderSet::TokenJson),
        this, crud::Rules {}, nullptr,
        crud::assignList(services_, &servicechargetype::servicesChargetypeFromJson),
        [this, next = paymentLists_.thenBothLists(this, std::move(done))](bool ok) {
            // Set before next runs, so a callback at the end of the chain reads the new value. A
            // bank step that fails later leaves it true.
            servicesLoaded_ = ok;
            next(ok);
        });
}

void ServiceChargeProvider::getallbanktype(crud::Completion done)
{
    // The payment lists report a crud::Outcome, while callers here pass a yes-or-no completion;
    // okOnSuccess stands between the two.
    paymentLists_.getallbanktype(this, crud::Rules {}, crud::okOnSuccess(std::move(done)));
}

void ServiceChargeProvider::servicechargestore(
    const Charge &c, QWidget *page, crud::OutcomeCompletion done)
{
    Json body = Json::object();
    body["room_number"] = jsonOf(c.roomNumber);
    body["service_id"] = jsonOf(c.serviceId);
    body["charge"] = jsonOf(c.charge);
    body["paid"] = jsonOf(c.paid);
    body["payment_method"] = jsonOf(c.paymentMethod);
    body["mfs_payment_type"] = jsonOf(c.mfsPaymentType);
    body["bank"] = jsonOf(c.bank);

    // No notification goes out here: listeners first hear from handleChargeReply, when the flag is
    // false again.
    busy_ = true;
    // Goes straight to ServiceClient, not through crud::send, so busy_, the console line, the
    // notice and the outcome are all looked after in handleChargeReply.
    ServiceClient::instance().send(ServiceRequest::post(chargePath, body, HeaderSet::TokenJson),
        this,
        [this,
            notice = crud::OutcomeNotice(page, {}, true,
                crud::recordByParts({{QStringLiteral("room"), c.roomNumber},
                    {QStringLiteral("amount"), c.charge}})),
            done = std::move(done)](const ServiceReply &reply) {
            // In line with the holder's other replies (core/handover.h).
            handover::run(
                this, [this, notice, reply, done] { handleChargeReply(reply, notice, done); });
        });
}

// Finds the text to show first, then the outcome. A 200 with {"message": "Saved"} is Success; a
// 200 with {} gets the wordless text and is Unknown; a 422 with readable "errors" is Refused; a
// 500 whose body is no JSON object is Unreadable.
void ServiceChargeProvider::handleChargeReply(const ServiceReply &reply,
    const crud::OutcomeNotice &notice, const crud::OutcomeCompletion &done)
{
    std::optional<QString> shown;
    crud::Outcome outcome = crud::Outcome::NoReply;
    if (reply.networkError) {
        console() << "POST" << chargePath << "failed:" << reply.errorString;
        shown = crud::wordlessOutcomeText(reply);
        // Sent and lost, the charge may have been stored.
        outcome = crud::lostChangeOutcome(reply);
    } else {
        console() << consoleBody(reply.body);
        // Whatever the status: its "message" when that is a text with words, else its "errors".
        const std::optional<Json> doc = reply.json();
        if (doc && doc->is_object()) {
            const Json *message = field(*doc, "message");
            if (message && message->is_string())
                shown = crud::wordsOf(*doc, "message");
            if (!shown)
                shown = crud::wordsOf(*doc, "errors");
        }
        // A success that says nothing readable leaves whether it was stored unknown; a refusal
        // that says nothing readable is told by its status, and is never silent.
        const bool readable = shown.has_value();
        // Must follow the line that sets readable: the fallback text fills shown too, and a 200
        // with an empty body would then pass for a Success.
        if (!shown)
            shown = crud::wordlessOutcomeText(reply);
        if (reply.ok() && readable)
            outcome = crud::Outcome::Success;
        else if (reply.successStatus())
            outcome = crud::Outcome::Unknown;
        else
            outcome = doc && doc->is_object() ? crud::Outcome::Refused : crud::Outcome::Unreadable;
    }
    // Cleared before the notice, the listeners and done, so whatever they run finds the request
    // over.
    busy_ = false;
    // Told on the page, or named once the page is gone.
    if (shown)
        notice.tell(*shown);
    notifyListeners();
    if (done)
        done(outcome);
}

void ServiceChargeProvider::checkRoom(const QString &roomNumber, crud::Completion done)
{
    // Listeners are told at once because chargesFor gives null from here on; otherwise the page
    // would go on showing an earlier check's charges.
    const auto ticket = charges_.check(roomNumber);
    notifyListeners();
    // The board's rooms, for the booking that holds the room now (the one a charge goes to).
    auto booking = std::make_shared<std::optional<qint64>>();
    crud::Rules rules;
    // A failed check is told by done(false) and the dropped ticket, not by a notification.
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(QStringLiteral("/api/bookings"), HeaderSet::TokenJson), this,
        rules, nullptr,
        crud::decoded(&record::List<allsingleroombooking::Allsingleroombooking>::decode,
            [booking, roomNumber](record::List<allsingleroombooking::Allsingleroombooking> rooms) {
                // The first booked room of that number decides. A free 204 ahead of a booked 204
                // is passed over, but once a booked one is found the search ends, even if it
                // carries no booking id.
                for (qsizetype i = 0; i < rooms.size(); ++i) {
                    const allsingleroombooking::Allsingleroombooking room = rooms.at(i);
                    if (room.number != roomNumber || !room.isBooked())
                        continue;
                    if (const std::optional<QString> id = room.firstBookingId())
                        *booking = id->toLongLong();
                    return;
                }
            }),
        [this, ticket, booking, done](crud::Ended ended) {
            if (!ended) {
                charges_.drop(ticket);
                notifyListeners();
                if (done)
                    done(false);
                return;
            }
            // Finding no booking is an answer, not a failure: an empty RoomCharges is kept, so
            // that chargesFor can tell it from the null of a check that is running or failed.
            if (!*booking) {
                charges_.keep(ticket, RoomCharges {});
                notifyListeners();
                if (done)
                    done(true);
                return;
            }
            // The same ticket goes on, so a newer check begun between the two requests outranks
            // this one. done is left to checkServices.
            checkServices(ticket, **booking, done);
        });
}

void ServiceChargeProvider::checkServices(
    HeldRecord<RoomCharges, QString>::Ticket ticket, qint64 bookingId, crud::Completion done)
{
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(
                   QStringLiteral("/api/booking-services/%1").arg(bookingId), HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&bookingroomservice::bookingroomserviceFromJson,
            [this, ticket, bookingId](QList<bookingroomservice::Bookingroomservice> services) {
                // Kept while the reply is decoded, ahead of the completion below, so listeners and
                // done find the charges in place.
                charges_.keep(ticket, RoomCharges {bookingId, std::move(services)});
            }),
        [this, ticket, done](crud::Ended ended) {
            if (!ended)
                charges_.drop(ticket);
            notifyListeners();
            if (done)
                done(ended);
        });
}
