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
    , record_(record)
    , options_(options)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
{
    titleBar()->hide();
    const bookingroominfo::Booking &b = record.booking;
    BookinginfoUpdateProvider::HeaderUpdate &v = values_;

    addRow({field(QStringLiteral("Name"), shown(b.name), QStringLiteral("Enter Your Name"), &v.name),
        field(QStringLiteral("Phone"), shown(b.phone), QStringLiteral("Enter Your Phone"), &v.phone),
        field(QStringLiteral("Email"), shown(b.email), QStringLiteral("Enter Your Email"),
            &v.email)});
    addRow({field(QStringLiteral("Address"), shown(b.address), QStringLiteral("Enter Your Address"),
                &v.address),
        field(QStringLiteral("NId Number"), shown(b.nidNumber),
            QStringLiteral("Enter Your nidnumber"), &v.nidNumber)});
    checkInField_ = dateField(DateKind::CheckIn, b.checkIn);
    checkOutField_ = dateField(DateKind::CheckOut, b.checkOut);
    addRow({checkInField_,
        field(QStringLiteral("Check In Time"), shown(b.checkinTime),
            QStringLiteral("Enter Your checkintime"), &checkinTime_),
        checkOutField_,
        field(QStringLiteral("Check Out Time"), shown(b.checkoutTime), QString(), &checkoutTime_,
            false)});
    addRow({field(QStringLiteral("Total Room"), shown(b.room), QStringLiteral("Enter Your total room"),
                &v.room),
        field(QStringLiteral("Adult"), shown(b.adult), QStringLiteral("Enter adult"), &v.adult),
        field(QStringLiteral("Children"), shown(b.children), QString(), &v.children)});
    addRow({field(QStringLiteral("Rent"), shown(b.rent), QString(), &v.rent),
        field(QStringLiteral("Vat Parcentage"), shown(b.vat), QString(), &v.vat),
        field(options.vatAmountLabel, shown(b.vatAmount), QString(), &v.vatAmount)});
    addRow({field(QStringLiteral("Sub Total"), shown(b.subtotal),
                QStringLiteral("Enter Your sub total"), &v.subtotal),
        field(QStringLiteral("Discount"), shown(b.discount), QStringLiteral("Enter Your discount"),
            &v.discount),
        field(QStringLiteral("Total"), shown(b.total), QStringLiteral("Enter Your total"),
            &v.total)});

    photo_ = photoupload();
    addWidget(photo_);
    if (options.updates) {
        addSaveButton();
        connect(this, &FormPage::saveClicked, this, &BookingInfoForm::validationchack);
    }
    listen(holder_, this, [this] { refresh(); });
    refresh();
}

TextFromPage *BookingInfoForm::field(const QString &label, const QString &initial,
    const QString &emptyMessage, QString *savedInto, bool required)
{
    TextFromPage::Options o;
    o.name = label;
    o.initialValue = initial;
    if (options_.updates && required) {
        o.validator = [emptyMessage](const QString &text) -> std::optional<QString> {
            if (text.isEmpty())
                return emptyMessage;
            return std::nullopt;
        };
    }
    o.onSaved = [savedInto](const QString &text) { *savedInto = text; };
    return new TextFromPage(o);
}

TextFromPage *BookingInfoForm::dateField(DateKind kind, const QDate &date)
{
    const bool in = kind == DateKind::CheckIn;
    TextFromPage *f = field(in ? QStringLiteral("Check In") : QStringLiteral("Check out"),
        dayMonthYear(date),
        in ? QStringLiteral("Enter Your checkin date") : QStringLiteral("Enter Your checkout date"),
        in ? &values_.checkIn : &values_.checkOut);
    TextFromPage::Options o = f->options();
    o.onPick = [this, kind] { pickDate(kind); };
    f->setOptions(o);
    return f;
}

void BookingInfoForm::pickDate(DateKind kind)
{
    DatePicker::pick(this, {QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)},
        crud::guarded(this, [this, kind](std::optional<QDate> picked) {
            if (picked)
                (kind == DateKind::CheckIn ? checkInField_ : checkOutField_)
                    ->setText(dayMonthYear(*picked));
        }));
}

PhotoBlock *BookingInfoForm::photoupload()
{
    auto *block = new PhotoBlock(QStringLiteral("Picture"));
    connect(block, &PhotoBlock::chooseClicked, this, [this] { chooseFile(); });
    return block;
}

void BookingInfoForm::refresh()
{
    photo_->setText(holder_->photo() ? holder_->photo()->name : QString());
    if (options_.updates)
        setSaving(holder_->sending());
}

void BookingInfoForm::validationchack()
{
    if (!options_.updates || isSaving() || holder_->sending() || !form()->validate())
        return;
    form()->save();
    // The booking this tab was built for: the tab set builds it only from that booking's record.
    if (!record_.booking.id)
        return;
    // The outcome shows on the tab set and the reload after a success is the holder's: both
    // happen also after a switch of tab.
    holder_->bookinginfoupdate(*record_.booking.id, BookingTabSet::outcomeOwner(this), values_);
    setSaving(holder_->sending());
}
