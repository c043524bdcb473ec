#pragma once

#include "booking/singleroombookprovider.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <QDate>
#include <QList>

#include <optional>

class DropdownTextFrom;
class PaymentFields;
class PhotoBlock;
class TextFromPage;

// The check-in form of one free room, "QUICK BOOKING/ RESERVATION": stay dates, rate type,
// guests, the guest's details, the payment group, the figures, the NID photo and "Submit".
//
// The figures (Amount, Vat/Tax, Vat/Tax Amount, Sub Total, Total) are the holder's: the form
// shows them at every notification and hands the holder what the user changes. Two picked dates
// give the nights; with a rate type, the holder looks the rent up (Amount = rent x nights) and the
// figures follow. While that look-up runs, "Submit" marks Amount "Looking up the rent" and sends
// nothing, so the figures of the earlier stay never go out with the new dates (an Amount typed
// since counts). A check-out before the check-in marks "Check Out" and looks nothing up; the
// same day is allowed (0 nights). Only the figure inputs the staff set take typing (Amount,
// Discount); the dates are filled by the date picker, the rest by the holder.
//
// Opening the form forgets the NID photo of an earlier form (without one "nid" travels as null)
// and starts the booking VAT and payment-list chain. "Submit" validates, saves and sends once; it
// is a spinner while the request runs. A booking the service accepted shows the success alert and
// reloads the board's rooms; the form keeps its values. A booking whose outcome is not known (it
// may have been stored) reloads the board's rooms too, and says over "Submit", which waits until
// that answer, whether the service holds the room as booked now (OutcomeCheck); a load that
// fails says so with "Reload".
class ButtonSheetPage : public FormPage {
    Q_OBJECT
public:
    explicit ButtonSheetPage(qint64 roomId, QWidget *parent = nullptr);

    qint64 roomId() const { return roomId_; }
    PaymentFields *payment() const { return payment_; }
    PhotoBlock *photoBlock() const { return photo_; }

    // Submit: validate, save, send.
    void validationchack();
    // The alert "Room Booking Successfull" with its one button "Ok".
    void successfullalart();
    // Reloads the board's rooms.
    void refreshdata();
    // Reloads the board's rooms and says over "Submit" whether this room is booked now.
    void checkRoom();
    void redirectpage(const PageDescriptor &page);

private:
    enum class DateKind { CheckIn, CheckOut };

    // The photo block: "Photo", "Choose File" and the chosen file's name.
    PhotoBlock *photoupload();
    void pickDate(DateKind kind);
    void datePicked(DateKind kind, const QDate &date);
    void rateTypePicked(const QString &rateType);
    // The nights between the picked dates, once both are picked and not reversed.
    std::optional<qint64> nights() const;
    std::optional<QString> checkOutError(const QString &text) const;
    void refresh();

    qint64 roomId_;
    SingleroomBookProvider *holder_;
    PaymentFields *payment_;
    PhotoBlock *photo_ = nullptr;

    TextFromPage *checkInField_ = nullptr;
    TextFromPage *checkOutField_ = nullptr;
    TextFromPage *amountField_ = nullptr;
    TextFromPage *vatField_ = nullptr;
    TextFromPage *vatAmountField_ = nullptr;
    TextFromPage *subtotalField_ = nullptr;
    TextFromPage *totalField_ = nullptr;

    std::optional<QDate> checkIn_;
    std::optional<QDate> checkOut_;
    std::optional<QString> rateType_;
    // What the form saves for the request.
    SingleroomBookProvider::CheckIn values_;
};
