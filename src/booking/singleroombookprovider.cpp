/*
 * Holds what the room board, the details sheet and the check-in form show, and sends the check-in.
 * A new amount or VAT goes through vatamount, which works out the dependent figures, stores them
 * and notifies; a discount redoes the total alone. The amount comes from a rent lookup or from
 * typing, and tickets under one key settle which has the last word. newbooking sends the amount,
 * VAT amount, subtotal and total held here, so they have to be settled before it is called.
 */
#include "booking/singleroombookprovider.h"

#include "booking/bookingfigures.h"
#include "core/boxstore.h"
#include "core/console.h"
#include "ui/seams.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString figuresBox = QStringLiteral("singleroombooking");
const QString amountKey = QStringLiteral("amount");
const QString vatAmountKey = QStringLiteral("totalvat");
const QString subtotalKey = QStringLiteral("totalsub");
const QString totalKey = QStringLiteral("total");
// The amount's requests, whose newest alone applies (the rent lookups, outranked by an amount the
// staff type).
const QString amountTicketKey = QStringLiteral("amount");

// May give null; the callers check for it, and the figures then live in memory only.
Box *figures()
{
    return BoxStore::instance().box(figuresBox);
}

// A missing box, a null and a value that is not text all read as no figure.
std::optional<QString> storedText(Box *box, const QString &key)
{
    if (!box)
        return std::nullopt;
    const BoxValue value = box->get(key);
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

// An absent figure is written as null, not left out, so that it replaces the one stored before and
// does not come back at the next start.
BoxValue boxValueOf(const std::optional<QString> &text)
{
    return text ? BoxValue::text(*text) : BoxValue::null();
}

} // namespace

SingleroomBookProvider::SingleroomBookProvider()
{
    // The figures of the last form, kept on disk between runs.
    Box *box = figures();
    // The total is read back, not worked out, because neither the VAT rate nor the discount is
    // among the stored figures.
    amount_ = storedText(box, amountKey);
    vatAmount_ = storedText(box, vatAmountKey);
    subtotal_ = storedText(box, subtotalKey);
    total_ = storedText(box, totalKey);
}

// ---- The room board ----------------------------------------------------------------------------

void SingleroomBookProvider::getallsingleroombooking(crud::Completion done)
{
    crud::send(ServiceRequest::get(QStringLiteral("/api/bookings"), HeaderSet::TokenJson), this,
        crud::Rules {}, nullptr,
        crud::decoded(&record::List<allsingleroombooking::Allsingleroombooking>::decode,
            [this](record::List<allsingleroombooking::Allsingleroombooking> rooms) {
                // The list and its count change only with a decoded reply; a failed load leaves
                // both as they were.
                rooms_ = std::move(rooms);
                ++roomsTaken_;
            }),
        std::move(done));
}

// ---- The room details sheet --------------------------------------------------------------------

QList<roomficility::SingleRoomficility> SingleroomBookProvider::facilitiesFor(qint64 roomId) const
{
    // An empty result stands both for a room without facilities and for one whose list is not
    // held.
    const QList<roomficility::SingleRoomficility> *held = facilities_.recordFor(roomId);
    return held ? *held : QList<roomficility::SingleRoomficility> {};
}

void SingleroomBookProvider::singleroomfacility(qint64 roomId, crud::Completion done)
{
    // The ticket ties the reply to this room, so a late answer for a room asked about earlier does
    // not take the place of the newer one.
    const auto ticket = facilities_.ask(roomId);
    crud::send(ServiceRequest::get(QStringLiteral("/api/room/facility/") + QString::number(roomId),
                   HeaderSet::TokenJson),
        this, crud::Rules {}, nullptr,
        [this, ticket](const QByteArray &body, QString *error) {
            std::optional<QList<roomficility::SingleRoomficility>> list
                = roomficility::singleRoomficilityFromJson(body, error);
            if (!list)
                return false;
            facilities_.keep(ticket, std::move(*list));
            return true;
        },
        std::move(done));
}

// ---- The booking VAT and the payment lists -----------------------------------------------------

void SingleroomBookProvider::getbookingvat()
{
    // A count, not a flag, because this chain and getallbanktype can overlap: with both started
    // and one ended it stands at 1, still loading. The completion at the end of the chain takes it
    // down, also when the VAT step failed.
    ++lookupLoads_;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/booking-vats"), HeaderSet::Token), this,
        crud::Rules {}, nullptr,
        [this](const QByteArray &body, QString *error) {
            std::optional<allbookingvat::Allbookingvat> record
                = allbookingvat::allbookingvatFromJson(body, error);
            if (!record)
                return false;
            // Stored before getvat, which notifies: listeners must find the new record. A record
            // without a VAT clears the one used so far.
            bookingvat_ = std::move(*record);
            // The figures use the newest VAT.
            getvat(bookingvat_->vat ? std::optional<QString>(QString::number(*bookingvat_->vat))
                                    : std::nullopt);
            return true;
        },
        [this, next = paymentLists_.thenBothLists(this, [this](bool) {
            --lookupLoads_;
            notifyListeners();
        })](bool ok) {
            // Set before next, which ends the chain when the VAT failed and notifies; listeners
            // then read the right flag. A later failure of the bank lists does not touch it.
            vatFailed_ = !ok;
            next(ok);
        });
}

void SingleroomBookProvider::getallbanktype()
{
    ++lookupLoads_;
    // The outcome is not looked at: the count goes down however the request ended.
    paymentLists_.getallbanktype(this, crud::Rules {}, [this](crud::Outcome) {
        --lookupLoads_;
        notifyListeners();
    });
}

// ---- The figures -------------------------------------------------------------------------------

void SingleroomBookProvider::rateType(
    qint64 roomId, const QString &rateType, qint64 nights, crud::Completion done)
{
    // Taken before sending, so an earlier lookup still under way is outranked from this moment.
    const auto ticket = tickets_.take(amountTicketKey);
    // One path segment, whatever the text holds ("Normal Rate" travels as "Normal%20Rate").
    const QString path = QStringLiteral("/api/get-room-other-rent/") + QString::number(roomId)
        + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(rateType));
    // Shared by the two callbacks below. It stays false for an outranked reply too, so done(false)
    // does not by itself mean that the request failed.
    auto applied = std::make_shared<bool>(false);
    crud::send(ServiceRequest::get(path, HeaderSet::TokenJson), this, crud::Rules {}, nullptr,
        [this, ticket, nights, applied](const QByteArray &body, QString *error) {
            // Only a JSON integer passes: 2500 is taken, while 2500.5 and "2500" are refused.
            const std::optional<Json> rent = parseJson(body);
            if (!rent || !rent->is_number_integer()) {
                *error = QStringLiteral("the rent is not a whole number");
                return false;
            }
            // A newer lookup, or an amount typed since, has the last word.
            if (!tickets_.isNewest(ticket))
                return true;
            const std::optional<Money> perNight = Money::fromJson(*rent);
            if (!perNight)
                return false;
            // The amount is for the whole stay: 2500 a night for 3 nights gives "7500". takeAmount
            // supersedes this lookup's own ticket, so the completion cannot learn from the ticket
            // that the amount was applied; the flag tells it.
            takeAmount((*perNight * Money(nights)).wholeText(), false);
            *applied = true;
            return true;
        },
        [this, ticket, applied, done = std::move(done)](bool) {
            // The rank is read first, then the ticket is closed, so that rentLookupPending no
            // longer counts this lookup when listeners are told below.
            const bool newest = tickets_.isNewest(ticket);
            tickets_.answered(ticket);
            // An outranked lookup changes nothing here: the figures belong to whatever outranked
            // it.
            if (newest && !*applied) {
                // The amount held was worked out for the nights or the rate before this lookup:
                // it must not go with the new ones.
                if (!amountTyped_) {
                    // Not done through takeAmount, which would set rentLookupFailed_ back to
                    // false. The flag is set before vatamount because that notifies. An amount
                    // typed before the lookup began is kept instead.
                    amount_.reset();
                    rentLookupFailed_ = true;
                    vatamount();
                } else {
                    notifyListeners(); // the form waits for the rent no more
                }
            }
            if (done)
                done(*applied);
        });
}

void SingleroomBookProvider::getamount(const QString &text)
{
    // Typing outranks a lookup under way: its late reply finds its ticket no longer the newest and
    // leaves the typed amount alone.
    takeAmount(text, true);
}

bool SingleroomBookProvider::rentLookupPending() const
{
    return tickets_.awaits(amountTicketKey);
}

// The one way in for a new amount, looked up or typed. The ticket and both flags are settled
// before vatamount, whose notification lets listeners read them.
void SingleroomBookProvider::takeAmount(const std::optional<QString> &text, bool typed)
{
    tickets_.supersede(amountTicketKey);
    amount_ = text;
    amountTyped_ = typed;
    rentLookupFailed_ = false;
    vatamount();
}

void SingleroomBookProvider::getvat(const std::optional<QString> &text)
{
    vat_ = text;
    vatamount();
}

// The order matters: the total is worked out from the subtotal just set, and storing and notifying
// come last, so that disk and listeners get figures that belong together.
void SingleroomBookProvider::vatamount()
{
    const bookingfigures::VatAndSubtotal worked = bookingfigures::vatAndSubtotal(amount_, vat_);
    vatAmount_ = worked.vatAmount;
    subtotal_ = worked.subtotal;
    workOutTotal();
    storeFigures();
    notifyListeners();
}

void SingleroomBookProvider::getdiscount(const QString &text)
{
    // The VAT amount and the subtotal do not depend on the discount, so only the total is worked
    // out again.
    discount_ = text;
    workOutTotal();
    storeFigures();
    notifyListeners();
}

// Neither stores nor notifies; its callers do both afterwards.
void SingleroomBookProvider::workOutTotal()
{
    total_ = bookingfigures::total(subtotal_, discount_);
}

void SingleroomBookProvider::clearFigures()
{
    // Without this a rent reply still on its way would fill the emptied form again. The VAT rate
    // is kept, so the next amount can be worked out without loading it anew.
    tickets_.supersede(amountTicketKey);
    amount_.reset();
    amountTyped_ = false;
    rentLookupFailed_ = false;
    vatAmount_.reset();
    subtotal_.reset();
    total_.reset();
    discount_.reset();
    if (Box *box = figures())
        box->clear();
    notifyListeners();
}

void SingleroomBookProvider::storeFigures()
{
    if (Box *box = figures())
        box->putAll({{amountKey, boxValueOf(amount_)}, {vatAmountKey, boxValueOf(vatAmount_)},
            {subtotalKey, boxValueOf(subtotal_)}, {totalKey, boxValueOf(total_)}});
}

// ---- The NID photo -----------------------------------------------------------------------------

void SingleroomBookProvider::photouploadgallary(QWidget *page)
{
    FileDialogSeam::pickFor(this, page, FileDialogSeam::Options {},
        [this](const QStringList &paths) {
            // first() needs a non-empty list, so this counts on being called only with a file
            // picked. Just the path and name are held; the file is not read here.
            nidPhoto_ = NidPhoto {paths.first(), QFileInfo(paths.first()).fileName()};
            notifyListeners();
        });
}

void SingleroomBookProvider::dropNidPhoto()
{
    nidPhoto_.reset();
    notifyListeners();
}

// ---- The check-in ------------------------------------------------------------------------------

void SingleroomBookProvider::newbooking(const CheckIn &v, QWidget *page, crud::Completion done)
{
    const PaymentValues &p = v.payment;
    Json body = Json::object();
    body["check_in"] = jsonOf(v.checkIn);
    body["check_out"] = jsonOf(v.checkOut);
    body["client"] = jsonOf(v.client);
    body["phone"] = jsonOf(v.phone);
    body["email"] = jsonOf(v.email);
    body["address"] = jsonOf(v.address);
    body["adult"] = jsonOf(v.adult);
    body["children"] = jsonOf(v.children);
    body["nid_number"] = jsonOf(v.nidNumber);
    // The rent, VAT amount, total and subtotal come from the figures held here, the VAT and
    // discount from the form's values. After a lookup "rent" is the amount for all nights, not for
    // one.
    body["rent"] = jsonOf(amount_);
    body["vat"] = jsonOf(v.vat);
    body["vat_amount"] = jsonOf(vatAmount_);
    body["discount"] = jsonOf(v.discount);
    body["total"] = jsonOf(total_);
    body["payment_method"] = jsonOf(p.paymentMethod);
    body["room_id"] = v.roomId;
    // The service expects this fixed text under "name"; the guest's name travels as "client".
    body["name"] = "kaveth";
    body["paid"] = jsonOf(p.paid);
    body["bank_payment_type"] = jsonOf(p.bankPaymentType);
    body["bank"] = jsonOf(p.bank);
    body["card_number"] = jsonOf(p.cardNumber);
    body["cheque_number"] = jsonOf(p.chequeNumber);
    body["cheque_date"] = jsonOf(p.chequeDate);
    body["mobile_number"] = jsonOf(p.mobileNumber);
    body["mfs_payment_type"] = jsonOf(p.mfsPaymentType);
    body["transaction_id"] = jsonOf(p.transactionId);
    body["subtotal"] = jsonOf(subtotal_);
    body["nid"] = nidPhoto_ ? jsonOf(nidPhoto_->path) : Json(nullptr);

    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Always;
    // crud::send works the flag through this pointer, so no line here sets or clears it.
    rules.busy = &busy_;
    // Its "name" is the fixed text above: the booking is known by its guest.
    rules.record = crud::recordByName(v.client.value_or(QString()));
    // The figures and the photo stay as they are whatever the reply, so a refused check-in can be
    // sent again; emptying them is up to the caller.
    crud::send(ServiceRequest::post(QStringLiteral("/api/bookings"), body, HeaderSet::TokenJson),
        this, rules, page, {}, std::move(done));
}
