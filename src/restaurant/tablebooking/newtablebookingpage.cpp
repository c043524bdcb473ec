/*
 * Gives the shared booking form its texts, empty start values and the gap above the button. After
 * the form has validated and saved its fields, send() passes them to the holder as a new booking.
 */
#include "restaurant/tablebooking/newtablebookingpage.h"

NewTableBookingpage::NewTableBookingpage(QWidget *parent)
    : TableBookingFormPage({.title = QStringLiteral("New Table Booking"),
                               .button = QStringLiteral("Save"),
                               .roomHint = QStringLiteral("Select Room"),
                               .succeeded = QStringLiteral("Table Booking Successfull"),
                               .failed = QStringLiteral("Table Booking Unsuccessfull")},
        {}, true, parent)
{
}

void NewTableBookingpage::send(
    const Tablebookingprovider::Values &values, crud::OutcomeCompletion done)
{
    holder()->newtablebooking(values, std::move(done));
}
