#include "booking/multipleroombookingpage.h"

#include "accounts/records/paymentlists.h"
#include "booking/bookingfigures.h"
#include "booking/singleroombooking.h"
#include "booking/singleroombookprovider.h"
#include "core/console.h"
#include "core/registry.h"
#include "ui/buttonlook.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/icons.h"
#include "ui/notifications.h"
#include "ui/paymentfields.h"
#include "ui/photoblock.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char32_t plusGlyph = 0xF067;

// A picked date as this form shows and sends it: day, month and year without leading zeros.
QString stayDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// A validator that returns `message` for an empty field and accepts any other text.
TextValidator whenEmpty(const QString &message)
{
    return [message](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    };
}

std::function<void(const QString &)> savedInto(QString &target)
{
    return [&target](const QString &text) { target = text; };
}

TextFromPage *textField(const QString &name, KeyboardType keyboard, const QString &empty,
    std::function<void(const QString &)> saved)
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = name;
    o.keyboardType = keyboard;
    if (!empty.isEmpty())
        o.validator = whenEmpty(empty);
    o.onSaved = std::move(saved);
    return new TextFromPage(o);
}

// A figure the holder works out: it shows the holder's text and takes no input.
TextFromPage *multipleFigureField(const QString &name, std::function<void(const QString &)> saved,
    TextValidator validator = {})
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = name;
    o.keyboardType = KeyboardType::Number;
    o.enabled = false;
    o.validator = std::move(validator);
    o.onSaved = std::move(saved);
    return new TextFromPage(o);
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

QFrame *line(int thickness)
{
    auto *frame = new QFrame;
    frame->setFixedHeight(thickness);
    frame->setStyleSheet(QStringLiteral("background: black; border: none;"));
    return frame;
}

// The thin line between two room rows, as wide as the rows' field boxes (10 in from each side).
QWidget *rowSeparator()
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(line(1));
    return holder;
}

void showFigureText(TextFromPage *field, const std::optional<QString> &text)
{
    const QString shown = text.value_or(QString());
    if (field->text() != shown)
        field->setText(shown);
}

// The payment group of this form: nothing preselected, the bank payment type and the bank side by
// side, the card number's own texts, digits only in Mobile Number and Paid.
PaymentFields::Options paymentOptions()
{
    PaymentFields::Options o;
    o.cashPreselected = false;
    QMap<PaymentInput, PaymentFields::Input> &in = o.inputs;
    in[PaymentInput::BankPaymentType].label = QStringLiteral("Payment Type");
    in[PaymentInput::BankPaymentType].hint = QStringLiteral("Payment Type");
    in[PaymentInput::Bank].label = QStringLiteral("Bank Name");
    in[PaymentInput::Bank].hint = QStringLiteral("Bank Name");
    in[PaymentInput::CardNumber].label = QStringLiteral("Card Number");
    in[PaymentInput::CardNumber].hint = QStringLiteral("card Number");
    in[PaymentInput::MobileNumber].inputFormatters = {InputFormatters::digitsOnly()};
    in[PaymentInput::Paid].inputFormatters = {InputFormatters::digitsOnly()};
    return o;
}

} // namespace

// ---- One room row ------------------------------------------------------------------------------

Multipleroomlist::Multipleroomlist(int index, MultipleRoomBookingPage *page)
    : index_(index)
{
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room Number");
    room.hinttext = QStringLiteral("Select Room Number");
    room.onChanged = [page, index](const std::optional<QString> &) { page->roomPicked(index); };
    room.validator = [page, index](const std::optional<QString> &) {
        return page->roomError(index);
    };
    room_ = new DropdownTextFrom(room);
    room_->setShowsErrorText(true);

    person_ = textField(QStringLiteral("Person"), KeyboardType::Number, {}, {});
    names_ = textField(QStringLiteral("Names"), KeyboardType::Text, {}, {});

    TextFromPage::Options rent;
    rent.name = QStringLiteral("Rent");
    rent.hinttext = QStringLiteral("Rent");
    rent.keyboardType = KeyboardType::Number;
    rent.onChanged = [page, index](const QString &) { page->rowRentTyped(index); };
    rent.validator = [page, index](const QString &) { return page->rentError(index); };
    rent_ = new TextFromPage(rent);
    rent_->setShowsErrorText(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    for (QWidget *cell : std::initializer_list<QWidget *> {room_, person_, names_, rent_})
        layout->addWidget(cell, 1, Qt::AlignTop);
}

void Multipleroomlist::setRooms(const DropdownEntries &rooms)
{
    if (room_->options().entries() != rooms)
        room_->setEntries(rooms);
}

std::optional<QString> Multipleroomlist::room() const
{
    return room_->currentChoice();
}

std::optional<QString> Multipleroomlist::roomId() const
{
    return room_->currentId();
}

bool Multipleroomlist::isUsed() const
{
    return room() || !person_->text().isEmpty() || !names_->text().isEmpty()
        || !rent_->text().isEmpty();
}

// ---- The form ----------------------------------------------------------------------------------

MultipleRoomBookingPage::MultipleRoomBookingPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("Multiple Room Booking"), .buttonText = QStringLiteral("Save")},
        parent)
    , holder_(Registry::instance().get<Multipleroombookingprovider>())
    , board_(Registry::instance().get<SingleroomBookProvider>())
    , payment_(new PaymentFields(paymentOptions(), this))
{
    // A new booking: no row rents or figures of an earlier form, and no earlier guest's photo.
    holder_->startBooking();
    holder_->dropPhoto();

    // 1-4: the guest party.
    addWidget(heading(QStringLiteral("Client Info")));
    addRow({textField(QStringLiteral("Name"), KeyboardType::Text, QStringLiteral("Enter Your Name"),
                savedInto(values_.client)),
        textField(QStringLiteral("Phone"), KeyboardType::Number,
            QStringLiteral("Enter Your Phone Number"), savedInto(values_.phone)),
        textField(QStringLiteral("Email"), KeyboardType::Text, QStringLiteral("Enter Your Email"),
            savedInto(values_.email)),
        textField(QStringLiteral("NID Number"), KeyboardType::Number,
            QStringLiteral("Enter Your NID Number"), savedInto(values_.nidNumber))});

    TextFromPage::Options checkIn;
    checkIn.name = QStringLiteral("Check In");
    checkIn.hinttext = checkIn.name;
    checkIn.validator = whenEmpty(QStringLiteral("Enter Check In Date"));
    checkIn.onSaved = savedInto(values_.checkIn);
    checkIn.onPick = [this] { pickDate(DateKind::CheckIn); };
    checkInField_ = new TextFromPage(checkIn);
    checkInField_->setShowsErrorText(true);
    TextFromPage::Options checkOut = checkIn;
    checkOut.name = QStringLiteral("Check Out");
    checkOut.hinttext = checkOut.name;
    checkOut.validator = [this](const QString &text) { return checkOutError(text); };
    checkOut.onSaved = savedInto(values_.checkOut);
    checkOut.onPick = [this] { pickDate(DateKind::CheckOut); };
    checkOutField_ = new TextFromPage(checkOut);
    checkOutField_->setShowsErrorText(true);
    addRow({checkInField_, checkOutField_});

    addRow({textField(QStringLiteral("Total Room"), KeyboardType::Number,
                QStringLiteral("Enter Total Room"), savedInto(values_.room)),
        textField(QStringLiteral("Adult"), KeyboardType::Number,
            QStringLiteral("Enter Adult minimam 1"), savedInto(values_.adult)),
        textField(QStringLiteral("Children"), KeyboardType::Number,
            QStringLiteral("Enter Children Minimam 0"), savedInto(values_.children))});

    photo_ = photoupload();
    addWidget(photo_);

    // 6-8: the rooms.
    addWidget(heading(QStringLiteral("Room Info")));
    // A row of its own: the rows' fields line up with the fields above (no extra inset).
    addRow({multipleroomcreate()});
    addWidget(line(2));

    // 9-11: the figures.
    TextFromPage::Options rent;
    rent.name = QStringLiteral("Rent");
    rent.hinttext = rent.name;
    rent.keyboardType = KeyboardType::Number;
    // A Rent that is not a number leaves every figure after it empty: it is marked like an empty
    // one rather than sent with empty figures.
    rent.validator = [](const QString &text) -> std::optional<QString> {
        if (!Money::fromText(text))
            return QStringLiteral("Enter Rent");
        return std::nullopt;
    };
    rent.controller = holder_->rentText();
    rent.onChanged = [this](const QString &text) { holder_->getamount(text); };
    rent.onSaved = savedInto(values_.rent);
    rentField_ = new TextFromPage(rent);
    addRow({rentField_});

    vatField_ = multipleFigureField(
        QStringLiteral("Vat Percentage"), savedInto(values_.vat), whenEmpty(QStringLiteral("Enter Vat")));
    vatAmountField_ = multipleFigureField(QStringLiteral("Vat Amount"), savedInto(values_.vatAmount));
    subtotalField_ = multipleFigureField(QStringLiteral("Subtotal"), savedInto(values_.subtotal));
    addRow({vatField_, vatAmountField_, subtotalField_});

    TextFromPage::Options discount;
    discount.name = QStringLiteral("Discount");
    discount.hinttext = discount.name;
    discount.keyboardType = KeyboardType::Number;
    discount.onChanged = [this](const QString &text) { holder_->getdiscount(text); };
    discount.onSaved = savedInto(values_.discount);
    auto *discountField = new TextFromPage(discount);
    // No discount, no total (it travels as ""); but a discount with an empty total (one that is
    // not a number) would send a total that disagrees with it.
    totalField_ = multipleFigureField(QStringLiteral("Total"), savedInto(values_.total),
        [discountField](const QString &text) -> std::optional<QString> {
            if (text.isEmpty() && !discountField->text().isEmpty())
                return QStringLiteral("Total Amount Empty");
            return std::nullopt;
        });
    addRow({discountField, totalField_});

    // 12-18: the payment group.
    addRow({payment_->field(PaymentInput::Method)});
    addRow({payment_->field(PaymentInput::BankPaymentType), payment_->field(PaymentInput::Bank)});
    addRow({payment_->field(PaymentInput::CardNumber)});
    addRow({payment_->field(PaymentInput::ChequeNumber), payment_->field(PaymentInput::ChequeDate)});
    addRow({payment_->field(PaymentInput::MobileBank)});
    addRow({payment_->field(PaymentInput::MobileNumber), payment_->field(PaymentInput::TransactionId)});
    addRow({payment_->field(PaymentInput::Paid)});

    addSaveButton();
    // This form's "Save" is in the theme's primary colour and 40 high.
    buttonlook::apply(saveButton()->button(), buttonlook::filled(theme::primary));
    saveButton()->button()->setMinimumHeight(40);
    saveButton()->button()->setFixedHeight(40);
    connect(this, &FormPage::saveClicked, this, &MultipleRoomBookingPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    listen(board_, this, [this] { refresh(); });
    refresh();

    // The rooms first, then the VAT and the payment lists; the form shows once they have ended,
    // however, or says what could not be loaded.
    loading_ = true;
    setLoading(true);
    board_->getallsingleroombooking(crud::guarded(this, [this](bool roomsLoaded) {
        holder_->getbookingvat(crud::guarded(
            this, [this, roomsLoaded](bool chainLoaded) { loadEnded(roomsLoaded, chainLoaded); }));
    }));
}

QWidget *MultipleRoomBookingPage::multipleroomcreate()
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    plus_ = new QToolButton;
    plus_->setObjectName(QStringLiteral("AddRoomRow"));
    plus_->setIcon(Icons::icon(plusGlyph, theme::text, 14));
    plus_->setIconSize(QSize(14, 14));
    plus_->setFixedSize(26, 26);
    plus_->setToolTip(tr("Add a room"));
    plus_->setAccessibleName(tr("Add a room"));
    buttonlook::Look look = buttonlook::filled(theme::editButton);
    look.padding = QStringLiteral("0");
    look.radius = 4;
    buttonlook::apply(plus_, look);
    connect(plus_, &QToolButton::clicked, this, [this] {
        if (rows_.size() < freeRooms_.size())
            addRoomRow();
        else
            console() << "not allow";
    });
    layout->addWidget(plus_, 0, Qt::AlignHCenter);

    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(6);
    layout->addLayout(rowsLayout_);
    addRoomRow();
    return section;
}

void MultipleRoomBookingPage::addRoomRow()
{
    if (!rows_.isEmpty())
        rowsLayout_->addWidget(rowSeparator());
    auto *row = new Multipleroomlist(int(rows_.size()), this);
    rows_.append(row);
    rowsLayout_->addWidget(row);
    row->setRooms(freeRoomEntries());
}

DropdownEntries MultipleRoomBookingPage::freeRoomEntries() const
{
    return dropdownEntries(
        freeRooms_, &allsingleroombooking::Allsingleroombooking::number, QStringLiteral("null"));
}

const allsingleroombooking::Allsingleroombooking *MultipleRoomBookingPage::freeRoomOf(
    int index) const
{
    // A room no longer offered (booked since) is none.
    const std::optional<QString> id = rows_.at(index)->roomId();
    for (const auto &room : freeRooms_) {
        if (id && idText(room.id) == id)
            return &room;
    }
    return nullptr;
}

PhotoBlock *MultipleRoomBookingPage::photoupload()
{
    auto *block = new PhotoBlock(QStringLiteral("Picture"));
    connect(block, &PhotoBlock::chooseClicked, this, [this] { holder_->photosupload(this); });
    return block;
}

void MultipleRoomBookingPage::pickDate(DateKind kind)
{
    DatePicker::pick(this, {QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)},
        crud::guarded(this, [this, kind](std::optional<QDate> picked) {
            if (picked)
                datePicked(kind, *picked);
        }));
}

void MultipleRoomBookingPage::datePicked(DateKind kind, const QDate &date)
{
    (kind == DateKind::CheckIn ? checkIn_ : checkOut_) = date;
    (kind == DateKind::CheckIn ? checkInField_ : checkOutField_)->setText(stayDateText(date));
    if (!checkIn_ || !checkOut_)
        return;
    // Mark a reversed stay at once, and clear the mark once the dates are put right.
    checkOutField_->validate();
    nights_ = checkIn_->daysTo(*checkOut_);
    for (int i = 0; i < rows_.size(); ++i)
        workOutRowRent(i);
}

void MultipleRoomBookingPage::roomPicked(int index)
{
    // The row's rent per night is the picked room's rate; a room without one leaves Rent for the
    // staff.
    const auto *room = freeRoomOf(index);
    const std::optional<qint64> rate = room ? room->rate : std::nullopt;
    rows_.at(index)->rentField()->setText(rate ? QString::number(*rate) : QString());
    workOutRowRent(index);
}

void MultipleRoomBookingPage::rowRentTyped(int index)
{
    workOutRowRent(index);
}

std::optional<Money> MultipleRoomBookingPage::rowRent(int index) const
{
    const std::optional<Money> perNight
        = Money::fromWholeText(rows_.at(index)->rentField()->text());
    if (!perNight)
        return std::nullopt;
    return *perNight * Money(nights_);
}

void MultipleRoomBookingPage::workOutRowRent(int index)
{
    holder_->addtotalroomrent(rowRent(index), index, int(rows_.size()));
}

std::optional<QString> MultipleRoomBookingPage::roomError(int index) const
{
    const QString select = QStringLiteral("Select Room Number");
    const Multipleroomlist *row = rows_.at(index);
    const std::optional<QString> number = row->room();
    if (!number) {
        if (row->isUsed())
            return select;
        const bool anyRoom = std::any_of(
            rows_.begin(), rows_.end(), [](const Multipleroomlist *r) { return bool(r->room()); });
        if (index == 0 && !anyRoom)
            return select;
        return std::nullopt;
    }
    // A room no longer offered (booked since) is never sent.
    if (!freeRoomOf(index))
        return select;
    for (int i = 0; i < index; ++i) {
        if (rows_.at(i)->roomId() == row->roomId())
            return QStringLiteral("Room already chosen");
    }
    return std::nullopt;
}

std::optional<QString> MultipleRoomBookingPage::rentError(int index) const
{
    if (rows_.at(index)->room() && !rowRent(index))
        return QStringLiteral("Enter Room Rent");
    return std::nullopt;
}

std::optional<QString> MultipleRoomBookingPage::checkOutError(const QString &text) const
{
    if (text.isEmpty())
        return QStringLiteral("Enter Check Out date");
    if (checkIn_ && checkOut_ && *checkOut_ < *checkIn_)
        return QStringLiteral("Check Out before Check In");
    return std::nullopt;
}

void MultipleRoomBookingPage::loadEnded(bool roomsLoaded, bool chainLoaded)
{
    loading_ = false;
    setLoading(false);
    // Without the rooms or the VAT the form offers nothing (what an earlier visit loaded is not
    // offered); bank lists that could not be loaded stop Bank and MFS only: a party paying cash
    // is still booked.
    const bool listsOnly = roomsLoaded && !chainLoaded && holder_->vatLoaded();
    if (!roomsLoaded)
        setUnavailable(SingleRoomBooking::failureText()); // the board's rooms, as it says
    else if (!chainLoaded && !listsOnly)
        setUnavailable(bookingfigures::lookupFailureText());
    else
        setUnavailable(QString());
    showAccounts(listsOnly);
}

void MultipleRoomBookingPage::showAccounts(bool missing)
{
    payment_->setAccountsUnavailable(missing ? PaymentLists::failureText() : QString(),
        crud::guarded(this, [this] {
            holder_->getallbanktype(crud::guarded(
                this, [this](bool) { showAccounts(holder_->paymentListsMissing()); }));
        }));
}

void MultipleRoomBookingPage::refresh()
{
    freeRooms_.clear();
    for (const auto &room : board_->rooms()) {
        if (!room.isBooked())
            freeRooms_.append(room);
    }
    const DropdownEntries rooms = freeRoomEntries();
    for (Multipleroomlist *row : std::as_const(rows_))
        row->setRooms(rooms);

    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    showFigureText(vatField_,
        holder_->bookingvat() && holder_->bookingvat()->vat
            ? std::optional<QString>(QString::number(*holder_->bookingvat()->vat))
            : std::nullopt);
    showFigureText(vatAmountField_, holder_->vatAmountText());
    showFigureText(subtotalField_, holder_->subtotalText());
    showFigureText(totalField_, holder_->total());
    photo_->setText(holder_->photo() ? holder_->photo()->name : QString());
    setSaving(holder_->busy());
}

void MultipleRoomBookingPage::validationchack()
{
    if (isSaving() || loading_ || isUnavailable())
        return;
    // The figure fields follow the holder once per event-loop turn: bring them up to date, so
    // what is sent is what the figures are now, also right after the last input.
    refresh();
    if (!form()->validate())
        return;
    form()->save();
    // Each row with a room, in order; the checks above leave out only rows without anything.
    values_.rows.clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const auto *room = freeRoomOf(i);
        if (!room || !room->id)
            continue;
        const Multipleroomlist *row = rows_.at(i);
        values_.rows.append({*room->id, row->namesField()->text(), row->personField()->text()});
    }
    if (!holder_->photo()) {
        showPlainNotification(QStringLiteral("Select Guest Photo"));
        return;
    }
    values_.payment = payment_->values();
    holder_->multipleroombooking(values_, this);
    setSaving(holder_->busy());
}
