#pragma once

#include "booking/allbookingvat.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <optional>

class BookingvatProvider;
class TextFromPage;

// "Update Booking Vat": the record the list showed, in one field "Booking Vat", and "Update",
// which turns into a spinner while the holder's create or update runs. A back arrow returns to the
// list, which loads the record again.
class EditbookingvatPage : public FormPage {
    Q_OBJECT
public:
    explicit EditbookingvatPage(
        const allbookingvat::Allbookingvat &record, QWidget *parent = nullptr);

    void validationchack();
    void redirectpage(const PageDescriptor &page);

    TextFromPage *vatField() const { return vatField_; }

private:
    allbookingvat::Allbookingvat record_;
    BookingvatProvider *holder_;
    TextFromPage *vatField_;
    std::optional<QString> vat_;
};
