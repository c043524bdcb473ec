/*
 * Applies the record macro to the booking types and decodes a booking from JSON text.
 */
#include "booking/bookingroominfo.h"

BRINMOOR_RECORD_DEFINE(bookingroominfo::Booking)
BRINMOOR_RECORD_DEFINE(bookingroominfo::BookingDetail)
BRINMOOR_RECORD_DEFINE(bookingroominfo::BankPayment)
BRINMOOR_RECORD_DEFINE(bookingroominfo::CashPayment)
BRINMOOR_RECORD_DEFINE(bookingroominfo::MobilePayment)
BRINMOOR_RECORD_DEFINE(bookingroominfo::BookingInfo)

std::optional<bookingroominfo::BookingInfo> bookingroominfo::bookingInfoFromJson(
    const QByteArray &text, QString *error)
{
    // The function's qualified name lets its body write BookingInfo without the namespace.
    return record::decodeObject<BookingInfo>(text, error);
}
