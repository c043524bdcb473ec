/*
 * Supplies the four tabs of a booked room's update to BookingTabSet, which this class passes
 * everything to and adds nothing of its own after. Each tab is a label paired with a function that
 * makes its page from the booking record and the booking id. Three of the pages are made from the
 * record, while the payments page takes only the id.
 */
#include "booking/updatebookingroompage.h"

#include "booking/bookingroomupdate/bookingdetailsinfoupdatepage.h"
#include "booking/bookingroomupdate/bookinginfopage.h"
#include "booking/bookingroomupdate/bookingnewpaymentpage.h"
#include "booking/bookingroomupdate/bookingpaymentpage.h"

using bookingroominfo::BookingInfo;

UpdateBookingRoomPage::UpdateBookingRoomPage(qint64 bookingId, QWidget *parent)
    : BookingTabSet(bookingId,
        {.tabs = {{QStringLiteral("Booking Info"),
                      [](const BookingInfo &record, qint64) -> QWidget * {
                          return new bookingroomupdate::BookingInfoPage(record);
                      }},
             {QStringLiteral("Booking Detail Info"),
                 [](const BookingInfo &record, qint64) -> QWidget * {
                     return new bookingroomupdate::BookingDetailsInfoupdatepage(record);
                 }},
             {QStringLiteral("Payments"),
                 [](const BookingInfo &, qint64 id) -> QWidget * {
                     // The record stays unnamed here because this page is built from the id alone.
                     return new bookingroomupdate::BookingPaymentPage(id);
                 }},
             {QStringLiteral("New Payment"),
                 [](const BookingInfo &record, qint64) -> QWidget * {
                     return new bookingroomupdate::BookingNewPaymentPage(record);
                 }}},
            .firstTab = 0,
            .labelPadding = 10},
        parent)
{
}
