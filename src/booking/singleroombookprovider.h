#pragma once

#include "accounts/records/paymentlists.h"
#include "booking/allbookingvat.h"
#include "booking/allsingleroombooking.h"
#include "booking/roomficility.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/money.h"
#include "core/requesttickets.h"
#include "ui/crud.h"
#include "ui/paymentfields.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The state behind the room board, the single-room check-in form and the room details sheet:
// the hotel's rooms with their current bookings, one room's facilities, the booking VAT, the
// banks and mobile-money accounts of the payment group, the check-in form's running figures, the
// guest's NID photo and the check-in request. The multiple-room booking form reads the same room
// list.
//
// Figures. The form's money figures live here and in the box "singleroombooking" ("amount",
// "totalvat", "totalsub", "total"), which keeps them between runs. They always follow their
// inputs, in exact decimal money:
//   VAT amount = amount x VAT / 100, truncated to a whole number   (box "totalvat")
//   subtotal   = amount + amount x VAT / 100, untruncated          (box "totalsub")
//   total      = subtotal - discount, truncated                    (box "total")
// A change of the amount (looked up or typed), of the VAT or of the discount works all of them
// out again, so what the form sends always agrees. An input that is missing or not a number
// empties what depends on it; the total exists only once a discount has been typed ("0" will
// do), and an empty total stops the form.
//
// Every request reads the token when it is built and carries Accept and Authorization; the board
// load, the facility load, the rent lookup and the check-in add Content-Type: application/json.
class SingleroomBookProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // The guest's NID photo: the chosen file's path (sent) and name (shown).
    struct NidPhoto {
        QString path;
        QString name;
        bool operator==(const NidPhoto &other) const = default;
    };

    // What the check-in form gives the check-in request; the figures ("rent", "vat_amount",
    // "total", "subtotal") and the NID photo ("nid") come from the holder itself. A value that is
    // nothing travels as JSON null.
    struct CheckIn {
        qint64 roomId = 0;
        std::optional<QString> checkIn; // "check_in": the picked date, unpadded y-m-d
        std::optional<QString> checkOut;
        std::optional<QString> client; // the guest's name
        std::optional<QString> phone;
        std::optional<QString> email;
        std::optional<QString> address;
        std::optional<QString> adult;
        std::optional<QString> children;
        std::optional<QString> nidNumber;
        std::optional<QString> vat; // the VAT percentage the figures used
        std::optional<QString> discount;
        PaymentValues payment;
    };

    SingleroomBookProvider();

    // ---- The room board ----
    // Held compactly (core/recordlist.h): a hotel's rooms may be many thousands.
    const record::List<allsingleroombooking::Allsingleroombooking> &rooms() const { return rooms_; }
    // Goes up with every room list taken, so the board's tabs know the list they show.
    quint64 roomsTaken() const { return roomsTaken_; }
    // GET /api/bookings. Status 200 with a list replaces the rooms; anything else keeps them.
    // Notifies either way.
    void getallsingleroombooking(crud::Completion done = {});

    // ---- The room details sheet ----
    // The facilities of room `roomId`: those of the newest facility load when it was for that room
    // and its reply has arrived; empty until then, when it failed, or when another room's load
    // started since. So a sheet never shows another room's facilities.
    QList<roomficility::SingleRoomficility> facilitiesFor(qint64 roomId) const;
    // GET /api/room/facility/<room id>. The facilities held before go at once; only the reply of
    // the newest load is kept (core/heldrecord.h).
    void singleroomfacility(qint64 roomId, crud::Completion done = {});

    // ---- The booking VAT and the payment lists ----
    const std::optional<allbookingvat::Allbookingvat> &bookingvat() const { return bookingvat_; }
    // The chain GET /api/booking-vats, then GET /api/banks, then GET /api/mobile-banks: each step
    // starts the next only when its reply was 200 and decoded, so a failed step stops it and the
    // lists it would have filled stay as they were. A loaded VAT record becomes the figures' VAT.
    void getbookingvat();
    // Whether a chain is still on its way (counted: the board and the check-in form each start
    // one).
    bool lookupsLoading() const { return lookupLoads_ > 0; }
    // Whether, with no chain on its way, the VAT step of the chain that ended last failed (or
    // the VAT record never came): the check-in form then says so rather than offering what an
    // earlier visit loaded, or empty figures.
    bool lookupsMissing() const { return !lookupsLoading() && (vatFailed_ || !bookingvat_); }
    // Whether, with no chain on its way, the newest load of the payment lists did not bring
    // them: Bank and MFS say so, and a cash check-in still goes.
    bool paymentListsMissing() const { return !lookupsLoading() && !paymentLists_.loaded(); }
    // The payment lists alone, again ("Reload" under Bank and MFS), counted as a chain.
    void getallbanktype();
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }

    // ---- The figures ----
    std::optional<QString> amount() const { return amount_; }
    // The VAT percentage the figures use: the newest VAT record's "vat".
    std::optional<QString> vat() const { return vat_; }
    std::optional<QString> vatAmount() const { return vatAmount_; }
    std::optional<QString> subtotalText() const { return subtotal_; }
    std::optional<QString> total() const { return total_; }
    // The discount the total was worked out with (the form's "Discount").
    std::optional<QString> discount() const { return discount_; }

    // The rent lookup: GET /api/get-room-other-rent/<room id>/<rate type> (the rate type
    // percent-encoded as one path segment). Status 200 with a JSON integer (the rent per night)
    // makes the amount rent x nights and works the figures out. Anything else (a refusal, a rent
    // that is not a whole number, no reply) empties an amount that was looked up, since it was
    // worked out for other inputs, so the figures empty and the form stops, and marks the rent
    // as not looked up; an amount the staff typed stays. Of overlapping lookups only the newest
    // ending counts, and a typed amount outranks the lookups started before it. `done` gets true
    // when the amount was applied.
    void rateType(qint64 roomId, const QString &rateType, qint64 nights, crud::Completion done = {});
    // Whether the newest rent lookup failed and left no amount of its own (cleared by the next
    // amount, looked up or typed).
    bool rentLookupFailed() const { return rentLookupFailed_; }
    // Whether the rent for the form's newest room, rate and nights is still being looked up: the
    // amount held is then not the one the form will show, and the form must not send it. An
    // amount typed since ends the wait.
    bool rentLookupPending() const;
    // The amount the staff typed; works the figures out again.
    void getamount(const QString &text);
    // The VAT percentage; works the figures out again.
    void getvat(const std::optional<QString> &text);
    // Works the VAT amount, the subtotal and the total out from the held amount, VAT and
    // discount.
    void vatamount();
    // The discount typed; works the total out again.
    void getdiscount(const QString &text);
    // Empties the figures and the box (the board's "Check In", before the form opens).
    void clearFigures();

    // ---- The NID photo ----
    const std::optional<NidPhoto> &nidPhoto() const { return nidPhoto_; }
    // The open-file dialog for one file of any type over `page`; a choice replaces the photo, a
    // cancel keeps it.
    void photouploadgallary(QWidget *page);
    // Forgets the photo: a new check-in form starts without one.
    void dropNidPhoto();

    // ---- The check-in ----
    // True while the check-in request runs (the form's "Submit" is a spinner then).
    bool busy() const { return busy_; }
    // POST /api/bookings, one JSON object of 28 keys in a fixed order ("room_id" an integer,
    // every other value a text or null). Shows the reply's "message" (200) or "errors" on
    // `page`; the body goes to the debug console. `done` gets true for 200.
    void newbooking(const CheckIn &values, QWidget *page, crud::Completion done = {});

private:
    // The total from the held subtotal and discount.
    void workOutTotal();
    // Writes the four figures into the box.
    void storeFigures();
    // Takes an amount, typed or looked up, and works the figures out again.
    void takeAmount(const std::optional<QString> &text, bool typed);

    record::List<allsingleroombooking::Allsingleroombooking> rooms_;
    quint64 roomsTaken_ = 0;

    // The facilities of the room asked for last, once they came.
    HeldRecord<QList<roomficility::SingleRoomficility>> facilities_;
    // Of the rent lookups and typed amounts, only the newest applies.
    RequestTickets<> tickets_;

    std::optional<allbookingvat::Allbookingvat> bookingvat_;
    PaymentLists paymentLists_;
    int lookupLoads_ = 0;
    bool vatFailed_ = false;
    bool busy_ = false;

    std::optional<QString> amount_;
    std::optional<QString> vat_;
    std::optional<QString> vatAmount_;
    std::optional<QString> subtotal_;
    std::optional<QString> total_;
    std::optional<QString> discount_;
    bool amountTyped_ = false; // the held amount is the staff's, not a lookup's
    bool rentLookupFailed_ = false;

    std::optional<NidPhoto> nidPhoto_;
};
