/*
 * Sets up the check-out of a booking as a list of tabs for BookingTabSet, which does the rest.
 * Each entry pairs a caption with a function that makes the page from the booking's record, its id
 * or both. Pages that load their own data take the id, and those that show the header or the room
 * lines take the record.
 */
#include "booking/checkoutpage.h"

#include "booking/checkout/bookingcheckoutpage.h"
#include "booking/checkout/bookingdetailsinfoupdatepage.h"
#include "booking/checkout/bookinginfopage.h"
#include "booking/checkout/bookingpaymentpage.h"
#include "booking/checkout/checkoutservicepage.h"

using bookingroominfo::BookingInfo;

// The first tab is given as an index from 0, so 4 is the fifth entry, "Checkout". A tab inserted
// before that entry needs the number raised with it.
CheckoutPage::CheckoutPage(qint64 bookingId, QWidget *parent)
    : BookingTabSet(bookingId,
        {.tabs = {{QStringLiteral("Booking Info"),
                      [](const BookingInfo &record, qint64) -> QWidget * {
                          return new checkout::BookingInfoPage(record);
                      }},
             {QStringLiteral("Booking Detail Info"),
                 [](const BookingInfo &record, qint64) -> QWidget * {
                     return new checkout::BookingDetailsInfoupdatepage(record);
                 }},
             {QStringLiteral("Payments"),
                 [](const BookingInfo &, qint64 id) -> QWidget * {
                     return new checkout::BookingPaymentPage(id);
                 }},
             {QStringLiteral("Service"),
                 [](const BookingInfo &, qint64 id) -> QWidget * {
                     return new checkout::CheckoutServicePage(id);
                 }},
             {QStringLiteral("Checkout"),
                 [](const BookingInfo &record, qint64 id) -> QWidget * {
                     return new checkout::BookingCheckOutPage(id, record);
                 }}},
            .firstTab = 4,
            .labelPadding = 5},
        parent)
{
}
