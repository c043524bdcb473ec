/*
 * Keeps the running figures of the form as a chain in which each step feeds the next: the row
 * rents give a sum, the sum becomes the Rent text and the amount, amount and VAT give the VAT
 * amount and subtotal, and subtotal and discount give the total. An input enters at its own step
 * and runs down from there, and listeners are told once the later figures are up to date. A loaded
 * VAT record joins the chain through getvat. The booking request does not read these figures: it
 * sends the texts it is given, plus the photo held here.
 */
#include "booking/multipleroombookingprovider.h"

#include "booking/bookingfigures.h"
#include "ui/seams.h"
#include "ui/textcontroller.h"

#include <QFileInfo>

namespace {

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

Multipleroombookingprovider::Multipleroombookingprovider()
    : rentText_(new TextController(this))
{
}

Multipleroombookingprovider::~Multipleroombookingprovider() = default;

// ---- The booking VAT and the payment lists -----------------------------------------------------

void Multipleroombookingprovider::getbookingvat(crud::Completion done)
{
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/booking-vats"), HeaderSet::Token), this,
        crud::Rules {}, nullptr,
        [this](const QByteArray &body, QString *error) {
            std::optional<allbookingvat::Allbookingvat> record
                = allbookingvat::allbookingvatFromJson(body, error);
            // Leaving before the assignment keeps the record and the VAT of an earlier load when
            // this body does not decode.
            if (!record)
                return false;
            bookingvat_ = std::move(*record);
            // The figures use the newest VAT.
            getvat(bookingvat_->vat ? std::optional<QString>(QString::number(*bookingvat_->vat))
                                    : std::nullopt);
            return true;
        },
        [this, then = paymentLists_.thenBothLists(this, std::move(done))](bool ok) {
            // Set before the chain goes on, so whatever `then` runs already sees the outcome of
            // the VAT step.
            vatLoaded_ = ok;
            then(ok);
        });
}

void Multipleroombookingprovider::getallbanktype(crud::Completion done)
{
    paymentLists_.getallbanktype(this, crud::Rules {}, crud::okOnSuccess(std::move(done)));
}

// ---- The figures -------------------------------------------------------------------------------

void Multipleroombookingprovider::addtotalroomrent(
    const std::optional<Money> &rent, int index, int rowCount)
{
    // The map is sorted by row index, so the loop below only has to look at the last key. With
    // rents held for rows 0, 1 and 3 and a rowCount of 2, row 3 goes and the loop stops at row 1.
    if (rent)
        rowRents_.insert(index, *rent);
    else
        rowRents_.remove(index);
    // Rows the form no longer has count nothing.
    while (!rowRents_.isEmpty() && rowRents_.lastKey() >= rowCount)
        rowRents_.remove(rowRents_.lastKey());
    gettotalroomrent();
}

void Multipleroombookingprovider::gettotalroomrent()
{
    Money sum;
    for (const Money &rent : std::as_const(rowRents_))
        sum = sum + rent;
    totalRoomRent_ = sum.wholeText();
    // Overwrites what the user typed into the Rent field; the amount then follows the new sum as
    // well.
    rentText_->setText(*totalRoomRent_);
    getamount(*totalRoomRent_);
}

void Multipleroombookingprovider::getamount(const QString &text)
{
    // Emptying the Rent field goes back to the sum of the rows: with a sum of 3000, typing 2500
    // uses 2500 and deleting it uses 3000 again. Before any sum has been worked out, the amount
    // becomes nothing.
    amount_ = text.isEmpty() ? totalRoomRent_ : std::optional<QString>(text);
    vatamount();
}

void Multipleroombookingprovider::getvat(const std::optional<QString> &text)
{
    vat_ = text;
    vatamount();
}

void Multipleroombookingprovider::vatamount()
{
    const bookingfigures::VatAndSubtotal worked = bookingfigures::vatAndSubtotal(amount_, vat_);
    vatAmount_ = worked.vatAmount;
    subtotal_ = worked.subtotal;
    // Has to follow the assignment of subtotal_, which it reads.
    workOutTotal();
    notifyListeners();
}

void Multipleroombookingprovider::getdiscount(const QString &text)
{
    // An emptied field is held as an empty text, not as nothing; startBooking is what takes the
    // discount away again.
    discount_ = text;
    workOutTotal();
    notifyListeners();
}

void Multipleroombookingprovider::workOutTotal()
{
    // Does not notify: both callers do so afterwards, so listeners hear once per change.
    total_ = bookingfigures::total(subtotal_, discount_);
}

void Multipleroombookingprovider::startBooking()
{
    // The VAT is not reset, so the next rent entered is worked out with it without another load.
    // The photo stays too; dropPhoto is the call for that.
    rowRents_.clear();
    rentText_->clear();
    totalRoomRent_.reset();
    amount_.reset();
    vatAmount_.reset();
    subtotal_.reset();
    total_.reset();
    discount_.reset();
    notifyListeners();
}

// ---- The guest photo ---------------------------------------------------------------------------

void Multipleroombookingprovider::photosupload(QWidget *page)
{
    FileDialogSeam::pickFor(this, page, FileDialogSeam::Options {},
        [this](const QStringList &paths) {
            photo_ = Photo {paths.first(), QFileInfo(paths.first()).fileName()};
            notifyListeners();
        });
}

void Multipleroombookingprovider::dropPhoto()
{
    photo_.reset();
    notifyListeners();
}

// ---- The booking -------------------------------------------------------------------------------

QString Multipleroombookingprovider::namesText(const QString &names)
{
    // Pieces are not trimmed: "a,b" gives "[a, b]", while "a, b" gives two spaces after the comma.
    // An empty text gives "[]".
    return QLatin1Char('[') + names.split(QLatin1Char(',')).join(QStringLiteral(", "))
        + QLatin1Char(']');
}

bool Multipleroombookingprovider::multipleroombooking(
    const Booking &v, QWidget *page, crud::Completion done)
{
    // On this path `done` is not called and nothing is shown, so the caller must act on the false.
    if (!photo_)
        return false;
    const PaymentValues &p = v.payment;
    // A payment value that is nothing still gets its field, with an empty text, so these fields
    // and their order are the same for each payment method.
    FieldList fields {
        {QStringLiteral("check_in"), v.checkIn},
        {QStringLiteral("check_out"), v.checkOut},
        {QStringLiteral("client"), v.client},
        {QStringLiteral("phone"), v.phone},
        {QStringLiteral("email"), v.email},
        {QStringLiteral("adult"), v.adult},
        {QStringLiteral("children"), v.children},
        {QStringLiteral("nid_number"), v.nidNumber},
        {QStringLiteral("total"), v.total},
        {QStringLiteral("room"), v.room},
        {QStringLiteral("payment_method"), orEmpty(p.paymentMethod)},
        {QStringLiteral("rent"), v.rent},
        {QStringLiteral("vat"), v.vat},
        {QStringLiteral("vat_amount"), v.vatAmount},
        {QStringLiteral("subtotal"), v.subtotal},
        {QStringLiteral("discount"), v.discount},
        {QStringLiteral("bank_payment_type"), orEmpty(p.bankPaymentType)},
        {QStringLiteral("bank"), orEmpty(p.bank)},
        {QStringLiteral("card_number"), orEmpty(p.cardNumber)},
        {QStringLiteral("cheque_number"), orEmpty(p.chequeNumber)},
        {QStringLiteral("cheque_date"), orEmpty(p.chequeDate)},
        {QStringLiteral("paid"), orEmpty(p.paid)},
        {QStringLiteral("mobile_number"), orEmpty(p.mobileNumber)},
        {QStringLiteral("mfs_payment_type"), orEmpty(p.mfsPaymentType)},
        {QStringLiteral("transaction_id"), orEmpty(p.transactionId)},
    };
    // One group after the other; index i of every group is the same room row.
    for (int i = 0; i < v.rows.size(); ++i)
        fields.append({crud::arrayField(QStringLiteral("room_id"), i),
            QString::number(v.rows.at(i).roomId)});
    for (int i = 0; i < v.rows.size(); ++i)
        fields.append({crud::arrayField(QStringLiteral("name"), i), namesText(v.rows.at(i).names)});
    for (int i = 0; i < v.rows.size(); ++i)
        fields.append({crud::arrayField(QStringLiteral("person"), i), v.rows.at(i).person});

    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Always;
    rules.busy = &busy_;
    crud::send(ServiceRequest::post(QStringLiteral("/api/booking/multiple"),
                   MultipartBody {std::move(fields), {FilePart {QStringLiteral("photo"), photo_->path}}},
                   HeaderSet::TokenMultipart),
        this, rules, page, {}, std::move(done));
    // True says only that the request was handed over; its outcome comes through `done`.
    return true;
}
