#pragma once

#include "rooms/roomdiscountformpage.h"

// The form that applies a discount to a room between two dates. It loads the rooms and
// discounts to choose from when it opens; "Save" sends the form and keeps its choices.
class NewRoomDiscountPage : public RoomDiscountFormPage {
    Q_OBJECT
public:
    explicit NewRoomDiscountPage(QWidget *parent = nullptr);

    // Validates, saves and sends the form; the button is a spinner until the reply is handled.
    void validationchack();
};
