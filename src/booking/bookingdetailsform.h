#pragma once

#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingrecordfields.h"
#include "booking/bookingroominfo.h"
#include "ui/formpage.h"

// The "Booking Detail Info" tab of both booking tab sets: one block of fields per room line of
// the booking ("Room", "Person", "Names"; "Check in", "Check Out"), the dates as year-month-day
// without leading zeros (2024-3-5), typed as the staff like. The update copy adds "Update"
// (validationchaeck), which sends every line once; the check-out copy only shows them. A reload
// of the booking (after its lines were stored) shows in the fields the user has not changed, so an
// untouched "Update" sends what the service holds now; until it has answered "Update" sends
// nothing (BookinginfoUpdateProvider::busyFor).
class BookingDetailsForm : public FormPage {
    Q_OBJECT
public:
    BookingDetailsForm(
        const bookingroominfo::BookingInfo &record, bool updates, QWidget *parent = nullptr);

    // "Update": validate, save the lines in order, send them once.
    void validationchaeck();

private:
    void refresh();

    BookingRecordFields fields_;
    bool updates_;
    BookinginfoUpdateProvider *holder_;
    // Filled by the form's save, one entry per line, from empty lists at every "Update".
    BookinginfoUpdateProvider::RoomLines lines_;
};
