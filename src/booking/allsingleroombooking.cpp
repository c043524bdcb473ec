/*
 * Decodes the room board's reply and picks the booking that a booked room opens.
 */
#include "booking/allsingleroombooking.h"

BRINMOOR_RECORD_DEFINE(allsingleroombooking::Booking)
BRINMOOR_RECORD_DEFINE(allsingleroombooking::Allsingleroombooking)

namespace allsingleroombooking {

std::optional<QString> Allsingleroombooking::firstBookingId() const
{
    // Later entries are not searched: booking ids (none, 7) give nothing, not "7".
    if (bookings.isEmpty() || !bookings.first().bookingId)
        return std::nullopt;
    return QString::number(*bookings.first().bookingId);
}

std::optional<QList<Allsingleroombooking>> allsingleroombookingFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allsingleroombooking>(text, error);
}

} // namespace allsingleroombooking
