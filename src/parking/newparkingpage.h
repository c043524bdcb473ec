#pragma once

#include "parking/parkingprovider.h"
#include "ui/formpage.h"

class ParkingChoices;
class TextFromPage;

// "New Parking": a vehicle entering the car park. Room, Category and Type side by side, then
// Vehicle, Registration Number and Remark, then "Save". Opening starts the holder's look-up
// chain; the spinner stands in place of the form until this form's chain has ended (and while
// any chain of the holder runs). A chain that ends without a look-up record, when the holder has
// none from before, shows a line saying so instead of the form.
//
// "Save" validates (the three texts must not be empty; a category and a type must be chosen, and
// a room shown must name one), saves and creates once: a press while the request runs sends
// nothing, and afterwards a press sends again. The form keeps its entries.
class NewParkingPage : public FormPage {
    Q_OBJECT
public:
    explicit NewParkingPage(QWidget *parent = nullptr);

    ParkingChoices *choices() const { return choices_; }
    TextFromPage *vehicleField() const { return vehicle_; }
    TextFromPage *registrationField() const { return registration_; }
    TextFromPage *remarkField() const { return remark_; }

    void validationchack();

private:
    void refresh();

    ParkingProvider *holder_;
    bool loaded_ = false;
    NewParkingTexts texts_;
    ParkingChoices *choices_;
    TextFromPage *vehicle_;
    TextFromPage *registration_;
    TextFromPage *remark_;
};
