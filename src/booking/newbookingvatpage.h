#pragma once

#include "ui/formpage.h"

#include <optional>

class TextFromPage;

// "New Booking vat": one field "Booking Vat" and "Save", which turns into a spinner while the
// request runs. The service judges the text; the field keeps it afterwards and nothing reloads.
class NewBookingvatPage : public FormPage {
    Q_OBJECT
public:
    explicit NewBookingvatPage(QWidget *parent = nullptr);

    void validationchack();

    TextFromPage *vatField() const { return vatField_; }

private:
    TextFromPage *vatField_;
    std::optional<QString> vat_;
};
