/*
 * Shows a booking's header in form fields and, in the update copy, sends the edited texts back.
 * The constructor ties each field to a reader that takes its text from a record and to a string
 * that receives the entered text on save. Pressing the button validates, saves into those strings
 * and hands them to the shared holder. The holder's notifications come back through refresh(),
 * which repaints the photo name, the untouched fields and the button.
 */
#include "booking/bookinginfoform.h"

#include "booking/bookingtabset.h"
#include "core/console.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/datepicker.h"
#include "ui/form.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

namespace {

// How the tab shows and sends a date: day, month and year without leading zeros.
QString dayMonthYear(const QDate &date)
{
    // QDate gives 0 for the parts of an invalid date, so such a date would show as 0-0-0 and not
    // as an empty field.
    return QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString shown(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

QString shown(const std::optional<qint64> &number)
{
    return textOrEmpty(number);
}

// A value of any kind: a text as it is, null as nothing, anything else in its text form.
QString shown(const Json &value)
{
    // Null is caught before textForm so that the field starts empty and the required check can
    // stop it.
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return textForm(value);
}

} // namespace

BookingInfoForm::BookingInfoForm(
    const bookingroominfo::BookingInfo &record, const Options &options, QWidget *parent)
    : FormPage({.buttonText = options.updates ? QStringLiteral("Update") : QString()}, parent)
    , fields_(record)
    , options_(options)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
{
    titleBar()->hide();
    // The fields keep pointers into values_, which works because it is a member and outlives this
    // constructor.
    BookinginfoUpdateProvider::HeaderUpdate &v = values_;
    // The text of a header value, for the record built from and for a reload of it.
    const auto of = [](auto member) -> BookingRecordFields::Text {
        // The member's type picks the overload of shown() at compile time, so texts, numbers and
        // raw JSON values share this one reader.
        return [member](const bookingroominfo::BookingInfo &r) -> std::optional<QString> {
            return shown(r.booking.*member);
        };
    };
    using B = bookingroominfo::Booking;

    addRow({field(QStringLiteral("Name"), of(&B::name), QStringLiteral("Enter Your Name"), &v.name),
        field(QStringLiteral("Phone"), of(&B::phone), QStringLiteral("Enter Your Phone"), &v.phone),
        field(QStringLiteral("Email"), of(&B::email), QStringLiteral("Enter Your Email"),
            &v.email)});
    addRow({field(QStringLiteral("Address"), of(&B::address), QStringLiteral("Enter Your Address"),
                &v.address),
        field(QStringLiteral("NId Number"), of(&B::nidNumber),
            QStringLiteral("Enter Your nidnumber"), &v.nidNumber)});
    checkInField_ = dateField(DateKind::CheckIn);
    checkOutField_ = dateField(DateKind::CheckOut);
    // The two times are saved into members of their own, outside values_, so the header send does
    // not carry them. The check-out time has no validator and may stay empty.
    addRow({checkInField_,
        field(QStringLiteral("Check In Time"), of(&B::checkinTime),
            QStringLiteral("Enter Your checkintime"), &checkinTime_),
        checkOutField_,
        field(QStringLiteral("Check Out Time"), of(&B::checkoutTime), QString(), &checkoutTime_,
            false)});
    addRow({field(QStringLiteral("Total Room"), of(&B::room), QStringLiteral("Enter Your total room"),
                &v.room),
        field(QStringLiteral("Adult"), of(&B::adult), QStringLiteral("Enter adult"), &v.adult),
        field(QStringLiteral("Children"), of(&B::children), QString(), &v.children)});
    addRow({field(QStringLiteral("Rent"), of(&B::rent), QString(), &v.rent),
        field(QStringLiteral("Vat Parcentage"), of(&B::vat), QString(), &v.vat),
        field(options.vatAmountLabel, of(&B::vatAmount), QString(), &v.vatAmount)});
    addRow({field(QStringLiteral("Sub Total"), of(&B::subtotal),
                QStringLiteral("Enter Your sub total"), &v.subtotal),
        field(QStringLiteral("Discount"), of(&B::discount), QStringLiteral("Enter Your discount"),
            &v.discount),
        field(QStringLiteral("Total"), of(&B::total), QStringLiteral("Enter Your total"),
            &v.total)});

    // The photo block must exist before the first refresh(), which writes the picked file's name
    // into it.
    photo_ = photoupload();
    addWidget(photo_);
    if (options.updates) {
        addSaveButton();
        connect(this, &FormPage::saveClicked, this, &BookingInfoForm::validationchack);
    }
    listen(holder_, this, [this] { refresh(); });
    // The holder may already have a picked photo or a running send when this tab is built, so its
    // state is painted at once.
    refresh();
}

TextFromPage *BookingInfoForm::field(const QString &label, const BookingRecordFields::Text &text,
    const QString &emptyMessage, QString *savedInto, bool required)
{
    TextFromPage::Options o;
    o.name = label;
    o.initialValue = fields_.initial(text);
    if (options_.updates && required) {
        o.validator = [emptyMessage](const QString &entered) -> std::optional<QString> {
            // Only an empty text is refused; the content is not checked here, so a word in a
            // number field passes.
            if (entered.isEmpty())
                return emptyMessage;
            return std::nullopt;
        };
    }
    o.onSaved = [savedInto](const QString &entered) { *savedInto = entered; };
    auto *made = new TextFromPage(o);
    // The same reader is registered again so that a later reload can be compared with and shown in
    // this field.
    fields_.add(made, text);
    return made;
}

TextFromPage *BookingInfoForm::dateField(DateKind kind)
{
    const bool in = kind == DateKind::CheckIn;
    TextFromPage *f = field(in ? QStringLiteral("Check In") : QStringLiteral("Check out"),
        [in](const bookingroominfo::BookingInfo &r) -> std::optional<QString> {
            return dayMonthYear(in ? r.booking.checkIn : r.booking.checkOut);
        },
        in ? QStringLiteral("Enter Your checkin date") : QStringLiteral("Enter Your checkout date"),
        in ? &values_.checkIn : &values_.checkOut);
    // field() knows nothing of picking, so the finished options are copied, given the handler and
    // set again, which keeps the validator and save target.
    TextFromPage::Options o = f->options();
    o.onPick = [this, kind] { pickDate(kind); };
    f->setOptions(o);
    return f;
}

void BookingInfoForm::pickDate(DateKind kind)
{
    DatePicker::pick(this, {QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)},
        crud::guarded(this, [this, kind](std::optional<QDate> picked) {
            // Closing the picker without a date leaves the field as it was; picking 5 March 2024
            // writes 5-3-2024.
            if (picked)
                (kind == DateKind::CheckIn ? checkInField_ : checkOutField_)
                    ->setText(dayMonthYear(*picked));
        }));
}

PhotoBlock *BookingInfoForm::photoupload()
{
    auto *block = new PhotoBlock(QStringLiteral("Picture"));
    // chooseFile() is pure virtual and this runs during construction, so the call waits in a
    // lambda until the click, when the derived class's version is reached.
    connect(block, &PhotoBlock::chooseClicked, this, [this] { chooseFile(); });
    return block;
}

void BookingInfoForm::refresh()
{
    // The name empties again once the holder drops the photo after a successful send.
    photo_->setText(holder_->photo() ? holder_->photo()->name : QString());
    // A reload of this booking (after a send went through) shows in the fields left untouched.
    fields_.followHeld(*holder_);
    if (options_.updates)
        setSaving(sending());
}

bool BookingInfoForm::sending() const
{
    // A record without a booking number has nothing to look up in the holder, so it counts as not
    // sending.
    const std::optional<qint64> id = fields_.record().booking.id;
    return id && holder_->busyFor(*id);
}

void BookingInfoForm::validationchack()
{
    // The holder is asked as well as the button, since a send or reload of this booking may be
    // running there. Validation comes last, so a press during a send raises no field messages.
    if (!options_.updates || isSaving() || sending() || !form()->validate())
        return;
    // Saving copies the entered texts into values_; without it the send would carry the texts of
    // the previous press, or empty ones at the first.
    form()->save();
    // The booking this tab was built for: the tab set builds it only from that booking's record.
    const std::optional<qint64> id = fields_.record().booking.id;
    if (!id)
        return;
    // The outcome shows on the tab set and the reload after a success is the holder's: both
    // happen also after a switch of tab.
    holder_->bookinginfoupdate(
        *id, BookingTabSet::outcomeOwner(this), values_, fields_.sent(this));
    // Starting a send does not notify listeners, so refresh() will not run yet and the spinner is
    // set here. Asking sending() rather than passing true keeps the button right if the send has
    // already ended.
    setSaving(sending());
}
