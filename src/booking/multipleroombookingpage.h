#pragma once

#include "booking/allsingleroombooking.h"
#include "booking/multipleroombookingprovider.h"
#include "ui/formpage.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class DropdownTextFrom;
struct DropdownEntries;
class MultipleRoomBookingPage;
class PaymentFields;
class PhotoBlock;
class QToolButton;
class QVBoxLayout;
class SingleroomBookProvider;
class TextFromPage;

// One room row of the multiple-room booking form: Room Number (the free rooms' numbers), Person,
// Names (the guests, separated by commas) and Rent (the room's rent per night), side by side. A
// room pick writes the room's rate into Rent; the page works the row's rent out from Rent and
// the nights.
class Multipleroomlist : public QWidget {
    Q_OBJECT
public:
    Multipleroomlist(int index, MultipleRoomBookingPage *page);

    int index() const { return index_; }
    DropdownTextFrom *roomField() const { return room_; }
    TextFromPage *personField() const { return person_; }
    TextFromPage *namesField() const { return names_; }
    TextFromPage *rentField() const { return rent_; }

    // The rooms offered by number (every free room, also those picked in other rows).
    void setRooms(const DropdownEntries &rooms);
    std::optional<QString> room() const;
    // The id of the room picked (of two rooms of one number, the one picked).
    std::optional<QString> roomId() const;
    // Whether anything was entered in the row: a room, a person, names or a rent.
    bool isUsed() const;

private:
    int index_;
    DropdownTextFrom *room_;
    TextFromPage *person_;
    TextFromPage *names_;
    TextFromPage *rent_;
};

// "Multiple Room Booking": one guest party's details, stay dates and photo, one row per room (the
// plus button adds rows up to the number of free rooms), the figures, the payment group (nothing
// preselected) and "Save".
//
// Opening the form starts a new booking in Multipleroombookingprovider (no row rents, an empty
// Rent, no photo: the photo of an earlier guest is not this party's), loads the board's rooms
// through SingleroomBookProvider and then the booking VAT (and after it the payment lists); a
// spinner stands in place of the form until the VAT reply has been handled.
//
// Figures follow their inputs: each date pick works the nights out again (once both dates are
// picked), and with them every row's rent (its Rent x nights); a room pick or a typed row Rent
// does the same for its row; the total room rent, Rent, VAT amount, subtotal and total follow.
// Dates are picker fields written as 5-3-2024.
//
// Save checks the form and the rows: a row with a person, names or a rent needs a room ("Select
// Room Number", also on the first row when no row has a room), a room is taken once ("Room
// already chosen"), a room's rent must be a whole number ("Enter Room Rent"), and the check-out
// may not come before the check-in. Rows without anything are left out, so room_id[i], name[i]
// and person[i] always describe one room: the room picked (of two of one number, the one picked).
// Without a guest photo nothing is sent ("Select Guest Photo"). "Save" is a spinner while the
// request runs; the form keeps its values afterwards.
class MultipleRoomBookingPage : public FormPage {
    Q_OBJECT
public:
    explicit MultipleRoomBookingPage(QWidget *parent = nullptr);

    const QList<Multipleroomlist *> &rows() const { return rows_; }
    QToolButton *plusButton() const { return plus_; }
    PaymentFields *payment() const { return payment_; }
    PhotoBlock *photoBlock() const { return photo_; }
    // The form's Rent (the total room rent, or what the staff typed over it).
    TextFromPage *rentField() const { return rentField_; }
    qint64 nights() const { return nights_; }
    // The rooms the rows offer: the board's rooms without a current booking, in its order.
    const QList<allsingleroombooking::Allsingleroombooking> &freeRooms() const { return freeRooms_; }

    // Save: validate, save, send.
    void validationchack();

private:
    friend class Multipleroomlist;
    enum class DateKind { CheckIn, CheckOut };

    // The plus button and the rows.
    QWidget *multipleroomcreate();
    // The guest photo box: "Picture", "Choose File" and the chosen file's name.
    PhotoBlock *photoupload();
    void addRoomRow();
    void pickDate(DateKind kind);
    void datePicked(DateKind kind, const QDate &date);

    // What a row hands the page.
    void roomPicked(int index);
    void rowRentTyped(int index);
    // The rent of row `index` for the stay: its Rent (a whole number) x nights; nothing when
    // Rent is not a whole number.
    std::optional<Money> rowRent(int index) const;
    void workOutRowRent(int index);
    // Why a row's room cannot be sent, or its rent; nothing when it can.
    std::optional<QString> roomError(int index) const;
    std::optional<QString> rentError(int index) const;
    DropdownEntries freeRoomEntries() const;
    // The free room row `index` names, or null.
    const allsingleroombooking::Allsingleroombooking *freeRoomOf(int index) const;

    std::optional<QString> checkOutError(const QString &text) const;
    // The loads of the form have ended: the form, or what could not be loaded.
    void loadEnded(bool roomsLoaded, bool chainLoaded);
    // Says under Bank and MFS whether their lists are missing, with "Reload".
    void showAccounts(bool missing);
    void refresh();

    Multipleroombookingprovider *holder_;
    SingleroomBookProvider *board_;
    PaymentFields *payment_;
    PhotoBlock *photo_ = nullptr;
    QToolButton *plus_ = nullptr;
    QVBoxLayout *rowsLayout_ = nullptr;
    QList<Multipleroomlist *> rows_;

    TextFromPage *checkInField_ = nullptr;
    TextFromPage *checkOutField_ = nullptr;
    TextFromPage *rentField_ = nullptr;
    TextFromPage *vatField_ = nullptr;
    TextFromPage *vatAmountField_ = nullptr;
    TextFromPage *subtotalField_ = nullptr;
    TextFromPage *totalField_ = nullptr;

    QList<allsingleroombooking::Allsingleroombooking> freeRooms_;
    std::optional<QDate> checkIn_;
    std::optional<QDate> checkOut_;
    qint64 nights_ = 0;
    bool loading_ = false;
    // What the form saves for the request.
    Multipleroombookingprovider::Booking values_;
};
