#pragma once

#include "accounts/records/paymentlists.h"
#include "booking/allbookingvat.h"
#include "core/changenotifier.h"
#include "core/money.h"
#include "ui/crud.h"
#include "ui/paymentfields.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QWidget;
class TextController;

// The state behind the multiple-room booking form: the booking VAT, the banks and mobile-money
// accounts of its payment group, the rent of each room row, the running figures, the guest photo
// and the booking request.
//
// Figures, in exact decimal money (nothing is written to the box "singleroombooking", which
// belongs to the single-room check-in):
//   total room rent = the sum of the row rents (a row without a rent counts nothing)
//   Rent text       = the total room rent, until the user types over it
//   amount          = the Rent text, or the total room rent while it is empty
//   VAT amount      = amount x VAT / 100, truncated to a whole number
//   subtotal        = amount + amount x VAT / 100, untruncated ("3450.0", "1419.1")
//   total           = subtotal - discount, truncated; only once a discount has been typed
// Every change of an input works all of them out again, so what the form sends always agrees.
// An input that is missing or not a number empties what depends on it.
//
// Every request reads the token when it is built and carries Accept and Authorization.
class Multipleroombookingprovider : public ChangeNotifier {
    Q_OBJECT
public:
    // The guest photo: the chosen file's path (sent as the file part "photo") and name (shown).
    struct Photo {
        QString path;
        QString name;
        bool operator==(const Photo &other) const = default;
    };

    // One room row as it travels: the room's id, the guests' names as the form's Names text, and
    // the number of persons as typed.
    struct Row {
        qint64 roomId = 0;
        QString names;
        QString person;
    };

    // What the form gives the booking request, each a saved text ("" when absent). The figures
    // are the form's own texts as shown, so what the staff saw is what is sent.
    struct Booking {
        QString checkIn; // day-month-year, unpadded
        QString checkOut;
        QString client;
        QString phone;
        QString email;
        QString adult;
        QString children;
        QString nidNumber;
        QString total;
        QString room; // "Total Room" as typed
        QString rent;
        QString vat;
        QString vatAmount;
        QString subtotal;
        QString discount;
        PaymentValues payment; // a value that is nothing travels as ""
        QList<Row> rows;
    };

    Multipleroombookingprovider();
    ~Multipleroombookingprovider() override;

    // ---- The booking VAT and the payment lists ----
    const std::optional<allbookingvat::Allbookingvat> &bookingvat() const { return bookingvat_; }
    // The chain GET /api/booking-vats, then GET /api/banks, then GET /api/mobile-banks: each step
    // starts the next only when its reply was 200 and decoded, so a failed step stops it and the
    // lists it would have filled stay as they were. `done` runs once the chain has ended, however:
    // true when every step succeeded. A loaded VAT record becomes the figures' VAT.
    void getbookingvat(crud::Completion done = {});
    // Whether the newest VAT load brought the record (the chain's first step).
    bool vatLoaded() const { return vatLoaded_; }
    // Whether the newest loads of the bank lists failed: Bank and MFS cannot be chosen, Cash can.
    bool paymentListsMissing() const { return !paymentLists_.loaded(); }
    // The two bank lists again ("Reload" under Bank and MFS).
    void getallbanktype(crud::Completion done = {});
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }

    // ---- The figures ----
    // The text of the form's Rent field: rewritten with every new total room rent, and what the
    // user types there.
    TextController *rentText() const { return rentText_; }
    std::optional<QString> totalRoomRent() const { return totalRoomRent_; }
    std::optional<QString> amount() const { return amount_; }
    std::optional<QString> vat() const { return vat_; }
    std::optional<QString> vatAmountText() const { return vatAmount_; }
    std::optional<QString> subtotalText() const { return subtotal_; }
    std::optional<QString> total() const { return total_; }

    // Sets the rent of row `index` (nothing: the row counts nothing) and works the figures out
    // again. `rowCount` is the form's number of rows: rows past it are forgotten.
    void addtotalroomrent(const std::optional<Money> &rent, int index, int rowCount);
    // total room rent := the sum of the row rents; the Rent text and the amount follow.
    void gettotalroomrent();
    // The amount: `text`, or the total room rent when `text` is empty. Works the figures out.
    void getamount(const QString &text);
    // The VAT percentage. Works the figures out.
    void getvat(const std::optional<QString> &text);
    // Works the VAT amount, the subtotal and the total out from the held amount, VAT and discount.
    void vatamount();
    // The discount typed; works the total out again.
    void getdiscount(const QString &text);
    // A new form: no row rents, an empty Rent text and no figures.
    void startBooking();

    // ---- The guest photo ----
    const std::optional<Photo> &photo() const { return photo_; }
    // The open-file dialog for one file of any type over `page`; a choice replaces the photo, a
    // cancel keeps it.
    void photosupload(QWidget *page);
    // Forgets the photo: a new booking starts without one.
    void dropPhoto();

    // ---- The booking ----
    // True while the booking request runs (the form's "Save" is a spinner then).
    bool busy() const { return busy_; }
    // POST /api/booking/multiple, multipart: the 25 text fields in order, then room_id[i],
    // name[i] ("[a, b]") and person[i], then the file part "photo". Shows the reply's "message"
    // (200) or "errors" on `page`; the body goes to the debug console. Nothing is sent without a
    // photo (returns false then).
    bool multipleroombooking(const Booking &values, QWidget *page, crud::Completion done = {});

    // A Names text as it travels: split at every comma, pieces kept as typed, "[a, b]".
    static QString namesText(const QString &names);

private:
    void workOutTotal();

    std::optional<allbookingvat::Allbookingvat> bookingvat_;
    PaymentLists paymentLists_;
    bool vatLoaded_ = false;
    bool busy_ = false;

    TextController *rentText_;
    QMap<int, Money> rowRents_; // by row index; a row without a rent has none
    std::optional<QString> totalRoomRent_;
    std::optional<QString> amount_;
    std::optional<QString> vat_;
    std::optional<QString> vatAmount_;
    std::optional<QString> subtotal_;
    std::optional<QString> total_;
    std::optional<QString> discount_;

    std::optional<Photo> photo_;
};
