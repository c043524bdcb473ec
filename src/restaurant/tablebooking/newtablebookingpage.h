#pragma once

#include "restaurant/tablebooking/tablebookingformpage.h"

// "New Table Booking": the booking form, empty, with "Save"; "Table Booking Successfull" or
// "Table Booking Unsuccessfull".
class NewTableBookingpage : public TableBookingFormPage {
    Q_OBJECT
public:
    explicit NewTableBookingpage(QWidget *parent = nullptr);

protected:
    void send(const Tablebookingprovider::Values &values, crud::OutcomeCompletion done) override;
};
