#pragma once

#include "booking/bookingdetailsform.h"

namespace checkout {

// The "Booking Detail Info" tab of the check-out tab set: the room lines to read.
class BookingDetailsInfoupdatepage : public BookingDetailsForm {
    Q_OBJECT
public:
    explicit BookingDetailsInfoupdatepage(
        const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr)
        : BookingDetailsForm(record, false, parent)
    {
    }
};

} // namespace checkout
