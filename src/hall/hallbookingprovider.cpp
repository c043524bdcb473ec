/*
 * Loads what the hall booking form and list need, and sends bookings and deletes. The plain loads
 * go through hallrequests::load, which gets a setter for the list to replace and, for the halls
 * and the booked rooms, the busy flag they share. The rent look-up is sent directly because it has
 * its own rules: tickets drop late replies, and the rent is kept with the hall and type it belongs
 * to, which rentFor() checks before giving it out.
 */
#include "hall/hallbookingprovider.h"

#include "core/console.h"
#include "hall/hallrequests.h"

namespace {

const QString bookingsPath = QStringLiteral("/api/hall-bookings");

} // namespace

std::optional<bookingrent::Bookingrent> HallbookingProvider::rentFor(
    const QString &hallId, const QString &type) const
{
    // The rent held stays until a newer reply replaces it, so it can belong to an earlier choice.
    // Held for hall "3" and "Daily", it gives nothing when asked for "3" and "Hourly".
    if (!rent_ || rent_->hallId != hallId || rent_->type != type)
        return std::nullopt;
    return rent_->rent;
}

void HallbookingProvider::gelallhallbooking(crud::OutcomeCompletion done)
{
    // The null pointer stands where the other loads pass the busy flag, so loading the bookings
    // does not raise the form's spinner.
    hallrequests::load(this, bookingsPath, crud::assignList(hallbookings_), nullptr, std::move(done));
}

void HallbookingProvider::gelallhall(crud::OutcomeCompletion done)
{
    // This load and getbookroom() share one flag, not a count: when both run, the first to end
    // clears it for both.
    hallrequests::load(this, QStringLiteral("/api/halls"),
        crud::assignList(halls_, &hall::hallFromJson), &busy_, std::move(done));
}

void HallbookingProvider::getbookroom(crud::OutcomeCompletion done)
{
    hallrequests::load(this, QStringLiteral("/api/booked-room"),
        crud::assignList(bookedRooms_, &allbookroom::allbookroomFromJson), &busy_,
        std::move(done));
}

void HallbookingProvider::getbookingrent(
    const std::optional<QString> &hallId, const std::optional<QString> &type)
{
    if (!hallId || !type)
        return;
    console() << *type << *hallId;
    // A reply to an earlier request (another hall or type since) is not the form's.
    const auto ticket = rentTickets_.take(QStringLiteral("rent"));
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notifyWhenUnreadable = false;
    rules.purpose = crud::Purpose::Lookup;
    crud::send(ServiceRequest::post(QStringLiteral("/api/get-rent"),
                   MultipartBody {{{QStringLiteral("hall_id"), *hallId},
                                      {QStringLiteral("type"), *type}},
                       {}},
                   HeaderSet::Token),
        this, rules, nullptr,
        crud::decoded(&bookingrent::bookingrentFromJson,
            rentTickets_.onlyNewest(ticket,
                [this, hall = *hallId, type = *type](bookingrent::Bookingrent rent) {
                    // The hall and type were copied when the request was sent, since the form's
                    // choice may have changed by the time the reply arrives; storing them with the
                    // rent lets rentFor() tell.
                    rent_ = HeldRent {hall, type, std::move(rent)};
                })),
        crud::OutcomeCompletion {});
}

namespace {

// Each list by the hall load rule; the next only after a success. `done` hears how the last
// one sent ended.
PaymentLists::Send hallPaymentLoad(HallbookingProvider *holder, crud::OutcomeCompletion done)
{
    // Holder and completion are captured by value because this function may run once for each
    // list, after hallPaymentLoad() has returned.
    return [holder, done](const QString &path, crud::Apply apply, PaymentLists::Then then) {
        hallrequests::load(
            holder, path, std::move(apply), nullptr, [then, done](crud::Outcome outcome) {
                // A success with a list still to come sends that list and leaves `done` waiting.
                // If the banks fail, `done` gets that outcome at once and the mobile banks are not
                // sent; if they succeed, `done` hears how the mobile banks ended.
                if (outcome == crud::Outcome::Success && then)
                    then();
                else if (done)
                    done(outcome);
            });
    };
}

} // namespace

void HallbookingProvider::getallbanktype(crud::OutcomeCompletion done)
{
    paymentLists_.getallbanktype(hallPaymentLoad(this, std::move(done)));
}

void HallbookingProvider::getallmobilebanktype(crud::OutcomeCompletion done)
{
    paymentLists_.getallmobilebanktype(hallPaymentLoad(this, std::move(done)));
}

bool HallbookingProvider::newhallbooking(
    QWidget *page, const HallBookingValues &b, crud::OutcomeCompletion done)
{
    // Guards the dereferences in the field list below. The test is for absence only: a value that
    // is present but empty passes and is sent as "".
    if (!b.hallId || !b.roomId || !b.type || !b.bookingType || !b.paymentMethod || !b.paid)
        return false;
    // An absent optional detail still sends its field, with an empty text, so the set of fields is
    // the same for each booking.
    const auto orEmpty = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    const FieldList fields {
        {QStringLiteral("hall_id"), *b.hallId},
        {QStringLiteral("room_id"), *b.roomId},
        {QStringLiteral("type"), *b.type},
        {QStringLiteral("name"), orEmpty(b.name)},
        {QStringLiteral("phone"), orEmpty(b.phone)},
        {QStringLiteral("email"), orEmpty(b.email)},
        {QStringLiteral("address"), orEmpty(b.address)},
        {QStringLiteral("booking_type"), *b.bookingType},
        {QStringLiteral("start_time"), b.startTime},
        {QStringLiteral("end_time"), b.endTime},
        {QStringLiteral("start_date"), b.startDate},
        {QStringLiteral("end_date"), b.endDate},
        {QStringLiteral("rent"), b.rent},
        {QStringLiteral("payment_method"), *b.paymentMethod},
        {QStringLiteral("bank"), orEmpty(b.bank)},
        {QStringLiteral("paid"), *b.paid},
        {QStringLiteral("mfs_payment_type"), orEmpty(b.mfsPaymentType)},
    };
    hallrequests::change(this,
        ServiceRequest::post(bookingsPath, MultipartBody {fields, {}}, HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
    // True says only that the request was handed over; whether the service took the booking is
    // reported through `done`.
    return true;
}

void HallbookingProvider::deletehallbooking(QWidget *page, qint64 id, crud::OutcomeCompletion done)
{
    // The id becomes part of the path and the request has no body; the list held here keeps the
    // booking until gelallhallbooking() runs again.
    hallrequests::change(this,
        ServiceRequest::del(hallrequests::entryPath(bookingsPath, id), HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
}
