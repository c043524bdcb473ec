#pragma once

#include "booking/bookinginfoform.h"

namespace bookingroomupdate {

// The update tab set's "Booking Info": the booking's header to change and send with "Update";
// "Choose File" picks the identity photo at once.
class BookingInfoPage : public BookingInfoForm {
    Q_OBJECT
public:
    explicit BookingInfoPage(const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr);

protected:
    void chooseFile() override { holder()->photosuploadgallay(this); }
};

} // namespace bookingroomupdate
