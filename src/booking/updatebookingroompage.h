#pragma once

#include "booking/bookingtabset.h"

// A booked room's update: the tabs "Booking Info", "Booking Detail Info", "Payments" and
// "New Payment", opened on "Booking Info".
class UpdateBookingRoomPage : public BookingTabSet {
    Q_OBJECT
public:
    explicit UpdateBookingRoomPage(qint64 bookingId, QWidget *parent = nullptr);
};
