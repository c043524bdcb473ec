#include "restaurant/tablebooking/edittablebooking.h"

#include "core/isodate.h"

Edittablebooking::Edittablebooking(const alltablebooking::Alltablebooking &booking, QWidget *parent)
    : TableBookingFormPage({.title = QStringLiteral("Update Booking Table"),
                               .button = QStringLiteral("Update"),
                               .roomHint = QString(),
                               .succeeded = QStringLiteral("Table Update Successfull"),
                               .failed = QStringLiteral("Table Update Unsuccessfull")},
        startOf(booking), false, parent)
    , booking_(booking)
{
}

TableBookingFormPage::Start Edittablebooking::startOf(
    const alltablebooking::Alltablebooking &booking)
{
    Start start;
    start.room = booking.number;
    start.table = booking.table;
    start.date = isodate::unpadded(booking.date);
    start.time = booking.startTime.value_or(QString());
    start.duration = booking.duration ? QString::number(*booking.duration) : QString();
    return start;
}

void Edittablebooking::send(
    const Tablebookingprovider::Values &values, crud::OutcomeCompletion done)
{
    // The list offers no edit for a booking without id.
    if (booking_.id)
        holder()->updatetable(*booking_.id, values, std::move(done));
}
