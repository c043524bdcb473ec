#pragma once

#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingrecordfields.h"
#include "booking/bookingroominfo.h"
#include "ui/formpage.h"

class PhotoBlock;
class TextFromPage;

// The "Booking Info" tab of both booking tab sets: the booking's header as eighteen labelled
// fields in six rows, and under them the "Picture" line with "Choose File" and the name of the
// picked identity photo. The update tab set's copy adds "Update", which sends the header
// (validationchack); the holder reloads the booking after a success.
//
// Dates show as day-month-year without leading zeros (5-3-2024) and are changed only through the
// date picker. A reload of the booking shows in the fields the user has not changed
// (BookingRecordFields), and the button is a spinner while a send of this booking runs or the
// reload after it (BookinginfoUpdateProvider::busyFor). A value the service left out starts its
// field empty, so the update's required fields stop it rather than send "null"; a value that is
// not a text (an address given as a number) shows its text form.
class BookingInfoForm : public FormPage {
    Q_OBJECT
public:
    struct Options {
        QString vatAmountLabel; // "VAt Amount" in the check-out copy, "Vat Amount" in the update copy
        bool updates = false; // the update copy: validators and "Update"
    };

    BookingInfoForm(const bookingroominfo::BookingInfo &record, const Options &options,
        QWidget *parent = nullptr);

    PhotoBlock *photoBlock() const { return photo_; }

    // "Update": validate, save, send the header once.
    void validationchack();

protected:
    // The photo line; "Choose File" runs chooseFile().
    PhotoBlock *photoupload();
    virtual void chooseFile() = 0;

    BookinginfoUpdateProvider *holder() const { return holder_; }

private:
    enum class DateKind { CheckIn, CheckOut };
    TextFromPage *field(const QString &label, const BookingRecordFields::Text &text,
        const QString &emptyMessage, QString *savedInto, bool required = true);
    TextFromPage *dateField(DateKind kind);
    void pickDate(DateKind kind);
    void refresh();
    // Whether a send of this booking runs, or the reload of its record after one.
    bool sending() const;

    BookingRecordFields fields_;
    Options options_;
    BookinginfoUpdateProvider *holder_;
    PhotoBlock *photo_ = nullptr;
    TextFromPage *checkInField_ = nullptr;
    TextFromPage *checkOutField_ = nullptr;
    BookinginfoUpdateProvider::HeaderUpdate values_;
    QString checkinTime_;
    QString checkoutTime_;
};
