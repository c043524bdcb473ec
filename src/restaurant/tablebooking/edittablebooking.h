#pragma once

#include "restaurant/tablebooking/tablebookingformpage.h"

// "Update Booking Table": the booking form starting with one booking of the list: its room and
// table numbers chosen, its date as the new form writes dates ("2024-3-5": the form it is sent
// in unless another day is picked), its start time as the service wrote it (empty without one),
// its duration; "Update" sends the update of that booking. "Table Update Successfull" or
// "Table Update Unsuccessfull".
//
// The booking's room is shown as it came, but only a room of the look-up can be sent: once the
// look-up is in, a room it does not list (or none) is marked "Select Room" under the field, and
// "Update" sends nothing until a listed room is picked.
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
    // Whether `choice` is the number of a room of the look-up.
    bool listsRoom(const std::optional<QString> &choice) const;
    // Marks the room at once when the look-up does not list it.
    void markUnlistedRoom();

    alltablebooking::Alltablebooking booking_;
};
