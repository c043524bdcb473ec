#pragma once

#include "restaurant/tablebooking/tablebookingformpage.h"

// "Update Booking Table": the booking form starting with one booking of the list: its room and
// table numbers chosen, its date as the new form writes dates ("2024-3-5": the form it is sent
// in unless another day is picked), its start time as the service wrote it (empty without one),
// its duration; "Update" sends the update of that booking. "Table Update Successfull" or
// "Table Update Unsuccessfull".
//
// The booking's room is shown as it came, but only a room of the look-up can be sent. The booking
// names its room by number only: once the look-up is in, a number it does not list (or none), or
// one that two listed rooms share, is marked "Select Room" under the field, and "Update" sends
// nothing until a room is picked. Untouched, "Table" sends the booking's own table.
class Edittablebooking : public TableBookingFormPage {
    Q_OBJECT
public:
    explicit Edittablebooking(
        const alltablebooking::Alltablebooking &booking, QWidget *parent = nullptr);

    const alltablebooking::Alltablebooking &booking() const { return booking_; }

protected:
    void send(const Tablebookingprovider::Values &values, crud::OutcomeCompletion done) override;

private:
    static Start startOf(const alltablebooking::Alltablebooking &booking);
    // Marks the room at once when it names no single room of the look-up.
    void markUnlistedRoom();

    alltablebooking::Alltablebooking booking_;
};
