#pragma once

#include "hotel/hoteldiscountformpage.h"

// The form that adds a discount period. It loads the discounts when it opens (the whole page is a
// spinner meanwhile); "Save" sends the period and keeps the form's values.
class NewDiscountPage : public HotelDiscountFormPage {
    Q_OBJECT
public:
    explicit NewDiscountPage(QWidget *parent = nullptr);

    void validationchack();

private:
    bool opening_ = true;
};
