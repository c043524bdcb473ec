#pragma once

#include "booking/bookingdetailsform.h"

namespace bookingroomupdate {

// The "Booking Detail Info" tab of the update tab set: the room lines to change and send with "Update".
class BookingDetailsInfoupdatepage : public BookingDetailsForm {
    Q_OBJECT
public:
    explicit BookingDetailsInfoupdatepage(
        const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr)
        : BookingDetailsForm(record, true, parent)
    {
    }
};

} // namespace bookingroomupdate
