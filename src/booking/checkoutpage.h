#pragma once

#include "booking/bookingtabset.h"

// A booked room's check-out: the tabs "Booking Info", "Booking Detail Info", "Payments",
// "Service" and "Checkout", opened on "Checkout".
class CheckoutPage : public BookingTabSet {
    Q_OBJECT
public:
    explicit CheckoutPage(qint64 bookingId, QWidget *parent = nullptr);
};
