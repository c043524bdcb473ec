/*
 * Builds the booking form for one room, has a shared holder work out the price of the stay, and
 * sends the booking. Picked dates and the rate type reach the holder as a rent lookup, typed
 * amounts and discounts go there as they change, and refresh() writes the holder's figures back
 * into the fields. Submit validates the form, saves its fields into values_, adds the payment and
 * hands the result to the holder. A success shows an alert and reloads the rooms; an unknown
 * outcome leads to checkRoom(), which looks this room up in a fresh list.
 */
#include "booking/buttonsheetpage.h"

#include "booking/bookingfigures.h"
#include "core/registry.h"
#include "ui/alert.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/outcomecheck.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/paymentfields.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"

namespace {

const QStringList adults {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
    QStringLiteral("4"), QStringLiteral("5")};
const QStringList childCounts {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
// The picked text itself is passed to the holder's rent lookup, so a change of wording here
// changes the lookup too.
const QStringList rateTypes {
    QStringLiteral("Normal Rate"), QStringLiteral("Seasonal Rate"), QStringLiteral("Festival")};

// A picked date as the form shows and sends it: year, month and day without leading zeros.
QString dateText(const QDate &date)
{
    // QDate(2024, 3, 5) gives "2024-3-5", since the numbers are put in without padding.
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// A text the form saves into `target`.
std::function<void(const QString &)> savedInto(std::optional<QString> &target)
{
    // The function keeps a reference, not a copy, so `target` must outlive the field; the callers
    // here pass members of values_.
    return [&target](const QString &text) { target = text; };
}

// The same for a dropdown, except that a choice left open is stored as nullopt and so replaces an
// earlier value.
std::function<void(const std::optional<QString> &)> choiceInto(std::optional<QString> &target)
{
    return [&target](const std::optional<QString> &choice) { target = choice; };
}

TextFromPage *textField(const QString &label, const QString &hint, KeyboardType keyboard,
    TextValidator validator, std::function<void(const QString &)> saved)
{
    TextFromPage::Options o;
    o.name = label;
    o.hinttext = hint;
    o.keyboardType = keyboard;
    o.validator = std::move(validator);
    o.onSaved = std::move(saved);
    return new TextFromPage(o);
}

// A figure the holder works out: it shows the holder's text and takes no input.
TextFromPage *figureField(
    const QString &label, std::function<void(const QString &)> saved = {})
{
    TextFromPage::Options o;
    o.name = label;
    o.hinttext = label;
    o.keyboardType = KeyboardType::Number;
    o.enabled = false;
    o.onSaved = std::move(saved);
    return new TextFromPage(o);
}

// Each choice made here is required, so the form does not validate until one is picked. `saved`
// runs when the form is saved, `changed` at the moment of the pick.
DropdownTextFrom *choiceField(const QString &label, const QString &hint, const QStringList &items,
    DropdownTextFrom::Callback saved, DropdownTextFrom::Callback changed = {})
{
    DropdownTextFrom::Options o;
    o.name = label;
    o.hinttext = hint;
    o.items = items;
    o.validator = requiredChoiceValidator;
    o.onSaved = std::move(saved);
    o.onChanged = std::move(changed);
    return new DropdownTextFrom(o);
}

// Missing text is shown as an empty field. Setting just a text that differs leaves a field alone
// while the user types in it and the holder reports back the same text.
void showText(TextFromPage *field, const std::optional<QString> &text)
{
    const QString shown = text.value_or(QString());
    if (field->text() != shown)
        field->setText(shown);
}

} // namespace

ButtonSheetPage::ButtonSheetPage(qint64 roomId, QWidget *parent)
    : FormPage({.title = QStringLiteral("QUICK BOOKING/ RESERVATION"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Submit")},
        parent)
    , roomId_(roomId)
    , holder_(Registry::instance().get<SingleroomBookProvider>())
    , payment_(new PaymentFields(PaymentFields::Options {}, this))
{
    // The id is kept twice: values_ carries it into the booking, while roomId_ serves the rent
    // lookups and checkRoom().
    values_.roomId = roomId;
    // A new guest: the photo of an earlier check-in is not theirs.
    holder_->dropNidPhoto();

    // Row 1: the stay.
    TextFromPage::Options checkIn;
    checkIn.name = QStringLiteral("Check In");
    checkIn.hinttext = QStringLiteral("Select Check In Date");
    checkIn.validator = requiredTextValidator;
    checkIn.onSaved = savedInto(values_.checkIn);
    checkIn.onPick = [this] { pickDate(DateKind::CheckIn); };
    checkInField_ = new TextFromPage(checkIn);
    // Check Out starts as a copy of Check In, so whatever differs has to be replaced below. With
    // the copied onSaved, for instance, the check-out date would be saved over values_.checkIn.
    TextFromPage::Options checkOut = checkIn;
    checkOut.name = QStringLiteral("Check Out");
    checkOut.hinttext = QStringLiteral("Select Check Out Date");
    checkOut.validator = [this](const QString &text) { return checkOutError(text); };
    checkOut.onSaved = savedInto(values_.checkOut);
    checkOut.onPick = [this] { pickDate(DateKind::CheckOut); };
    checkOutField_ = new TextFromPage(checkOut);
    // A reversed stay is told in words under the field, as on the multiple-room form.
    checkOutField_->setShowsErrorText(true);
    // No save callback is given: the pick is acted on at once, by keeping it in rateType_ and
    // asking for the rent.
    auto *rateType = choiceField(QStringLiteral("Rate Type"), QStringLiteral("Select Rate Type"),
        rateTypes, {}, [this](const std::optional<QString> &pick) {
            if (pick)
                rateTypePicked(*pick);
        });
    addRow({checkInField_, checkOutField_, rateType});

    // Row 2: the guests.
    addRow({choiceField(QStringLiteral("Adult"), QStringLiteral("Adult"), adults,
                choiceInto(values_.adult)),
        choiceField(QStringLiteral("Child"), QStringLiteral("Child"), childCounts,
            choiceInto(values_.children))});

    // Rows 3 and 4: the guest.
    auto *name = textField(QStringLiteral("Name"), QStringLiteral("name"), KeyboardType::Text,
        [](const QString &text) -> std::optional<QString> {
            if (text.isEmpty())
                return QStringLiteral("Enter Your Name");
            return std::nullopt;
        },
        savedInto(values_.client));
    addRow({name,
        textField(QStringLiteral("Phone Number"), QStringLiteral("Phone Number"),
            KeyboardType::Number, requiredTextValidator, savedInto(values_.phone)),
        textField(QStringLiteral("Email"), QStringLiteral("Email"), KeyboardType::Email,
            requiredTextValidator, savedInto(values_.email))});
    addRow({textField(QStringLiteral("Address"), QStringLiteral("Address"), KeyboardType::Text,
                requiredTextValidator, savedInto(values_.address)),
        textField(QStringLiteral("NID No"), QStringLiteral("NID No"), KeyboardType::Number,
            requiredTextValidator, savedInto(values_.nidNumber))});

    // The payment group, each input on its own row, "Paid" beside "Amount".
    for (PaymentInput input : payment_->inputs()) {
        // Paid is left out here because it shares a row with Amount further down.
        if (input != PaymentInput::Paid)
            addRow({payment_->field(input)});
    }
    TextFromPage::Options amount;
    amount.name = QStringLiteral("Amount");
    amount.hinttext = QStringLiteral("Amount");
    // The typed amount goes to the holder on each change, and the figures that refresh() shows are
    // read back from there.
    amount.onChanged = [this](const QString &text) { holder_->getamount(text); };
    // While the rent for the stay now picked is looked up, the amount held is still the earlier
    // stay's: it must not go out with the new dates. A stay whose rent could not be looked up has
    // no amount: say why the figures are empty.
    amount.validator = [this](const QString &) -> std::optional<QString> {
        if (holder_->rentLookupPending())
            return QStringLiteral("Looking up the rent");
        if (holder_->rentLookupFailed())
            return QStringLiteral("Rent could not be looked up");
        return std::nullopt;
    };
    amountField_ = new TextFromPage(amount);
    amountField_->setShowsErrorText(true);
    addRow({payment_->field(PaymentInput::Paid), amountField_});

    // The figures.
    vatField_ = figureField(QStringLiteral("Vat/Tax"), savedInto(values_.vat));
    vatAmountField_ = figureField(QStringLiteral("Vat/Tax Amount"));
    addRow({vatField_, vatAmountField_});
    subtotalField_ = figureField(QStringLiteral("Sub Total"));
    addRow({subtotalField_});
    TextFromPage::Options discount;
    discount.name = QStringLiteral("Discount");
    discount.hinttext = QStringLiteral("Discount");
    discount.keyboardType = KeyboardType::Number;
    // The discount takes two ways: to the holder at each change, for the figures, and into values_
    // when the form is saved.
    discount.onChanged = [this](const QString &text) { holder_->getdiscount(text); };
    discount.onSaved = savedInto(values_.discount);
    totalField_ = figureField(QStringLiteral("Total"));
    // The options are read back and extended, so the field stays a disabled figure while an empty
    // total now stops the submit.
    TextFromPage::Options total = totalField_->options();
    total.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Total Amount Empty");
        return std::nullopt;
    };
    totalField_->setOptions(total);
    // Kept by the form only: the service takes no coupon.
    addRow({textField(QStringLiteral("Coupon Code"), QStringLiteral("Coupon Code"),
                KeyboardType::Text, {}, {}),
        new TextFromPage(discount), totalField_});

    photo_ = photoupload();
    addWidget(photo_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &ButtonSheetPage::validationchack);

    // Listening starts once all fields and the photo block exist, because refresh() touches them
    // without checking for null.
    listen(holder_, this, [this] { refresh(); });
    holder_->getbookingvat();
    // Shows what the holder has already, without waiting for its next change.
    refresh();
}

// The block just starts the choice; the name of the chosen photo comes back through the holder and
// is shown by refresh().
PhotoBlock *ButtonSheetPage::photoupload()
{
    auto *block = new PhotoBlock(QStringLiteral("Photo"));
    connect(block, &PhotoBlock::chooseClicked, this, [this] { holder_->photouploadgallary(this); });
    return block;
}

void ButtonSheetPage::pickDate(DateKind kind)
{
    // Closing the picker without a date leaves the earlier date and its text as they were.
    DatePicker::pick(this, {QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)},
        crud::guarded(this, [this, kind](std::optional<QDate> picked) {
            if (picked)
                datePicked(kind, *picked);
        }));
}

// Keeps the date and shows its text, then looks up the rent if the stay is complete. Check In,
// Check Out and Rate Type may be picked in any order: whichever comes last starts the lookup, and
// a later change of one starts it again.
void ButtonSheetPage::datePicked(DateKind kind, const QDate &date)
{
    (kind == DateKind::CheckIn ? checkIn_ : checkOut_) = date;
    (kind == DateKind::CheckIn ? checkInField_ : checkOutField_)->setText(dateText(date));
    // With one date there is no stay to check or price yet.
    if (!checkIn_ || !checkOut_)
        return;
    // Mark a reversed stay at once (and clear the mark once the dates are put right).
    checkOutField_->validate();
    const std::optional<qint64> stay = nights();
    // A reversed stay has no nights and asks for no rent; checkOutError() keeps it from being
    // submitted.
    if (stay && rateType_)
        holder_->rateType(roomId_, *rateType_, *stay);
}

void ButtonSheetPage::rateTypePicked(const QString &rateType)
{
    // Kept even when the dates are still missing, so that datePicked() can use it once they are
    // there.
    rateType_ = rateType;
    if (const std::optional<qint64> stay = nights())
        holder_->rateType(roomId_, rateType, *stay);
}

// The nights between the two dates: 1 March to 4 March gives 3, and the same day gives 0, which
// still counts as a stay. A missing date or a reversed stay gives nullopt, so callers must not
// treat "no value" as zero.
std::optional<qint64> ButtonSheetPage::nights() const
{
    if (!checkIn_ || !checkOut_)
        return std::nullopt;
    const qint64 days = checkIn_->daysTo(*checkOut_);
    if (days < 0)
        return std::nullopt;
    return days;
}

std::optional<QString> ButtonSheetPage::checkOutError(const QString &text) const
{
    // An error without words: the field is invalid, whereas nullopt would let it pass.
    if (text.isEmpty())
        return QString();
    // Compares the dates held, not the text, so datePicked() has to store the date before it
    // validates. Equal dates pass.
    if (checkIn_ && checkOut_ && *checkOut_ < *checkIn_)
        return QStringLiteral("Check Out before Check In");
    return std::nullopt;
}

// Brings the whole page in line with the holder. It runs at each of the holder's notices, so it
// must be harmless to repeat and must not disturb what the user is typing.
void ButtonSheetPage::refresh()
{
    // The spinner until the VAT and payment lists have come; without them the form says so.
    setLoading(holder_->lookupsLoading());
    // An empty text means the form is available; validationchack() refuses to send while it is
    // not.
    setUnavailable(holder_->lookupsMissing() ? bookingfigures::lookupFailureText() : QString());
    // Lists that could not be loaded stop Bank and MFS only: a guest paying cash checks in.
    payment_->setAccountsUnavailable(
        holder_->paymentListsMissing() ? PaymentLists::failureText() : QString(),
        [holder = holder_] { holder->getallbanktype(); });
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    showText(amountField_, holder_->amount());
    // The amount's validator depends on the state of the lookup, not on the text, so it has to be
    // run again when that state changes. A failed lookup is marked at once, and a mark such as
    // "Looking up the rent" goes away when the rent arrives. A field that is still unmarked stays
    // so while a lookup runs.
    if (holder_->rentLookupFailed() || amountField_->isInvalid())
        amountField_->validate();
    showText(vatField_, holder_->vat());
    showText(vatAmountField_, holder_->vatAmount());
    showText(subtotalField_, holder_->subtotalText());
    showText(totalField_, holder_->total());
    photo_->setText(holder_->nidPhoto() ? holder_->nidPhoto()->name : QString());
    setSaving(holder_->busy());
}

void ButtonSheetPage::validationchack()
{
    // The states are asked first, so a click during a send or a load neither sends again nor marks
    // fields as invalid.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Saving runs the onSaved callbacks that fill values_, so it must come before values_ is
    // handed over. The payment inputs have their own group and are added separately.
    form()->save();
    values_.payment = payment_->values();
    // Takes away the result of an earlier check, which would otherwise stand beside the new
    // attempt.
    outcomeCheck()->clear();
    holder_->newbooking(values_, this, crud::guarded(this, [this](crud::Ended ended) {
        // A booking that may have been stored, though nobody can tell: the board's rooms are
        // loaded again as after a success, and the form says whether the room is booked now.
        if (ended.outcome() == crud::Outcome::Unknown)
            checkRoom();
        if (!ended)
            return;
        successfullalart();
        refreshdata();
    }));
    // Shows the busy state right after the send instead of relying on a notice from the holder.
    setSaving(holder_->busy());
}

// Loads the rooms again and reports how the service holds this one. It states the room's present
// condition, not that this booking was the one stored.
void ButtonSheetPage::checkRoom()
{
    // Passes itself along, so the check can be started anew.
    outcomeCheck()->checking([this] { checkRoom(); });
    holder_->getallsingleroombooking(crud::guarded(this, [this](bool ok) {
        OutcomeCheck *check = outcomeCheck();
        if (!ok) {
            // Without a fresh list nothing can be said about the room, so the rooms held from
            // before are not consulted.
            check->failed(QStringLiteral("The rooms could not be loaded, so it is not known "
                                         "whether this booking was saved."));
            return;
        }
        const record::List<allsingleroombooking::Allsingleroombooking> &rooms = holder_->rooms();
        for (qsizetype i = 0; i < rooms.size(); ++i) {
            const allsingleroombooking::Allsingleroombooking room = rooms.at(i);
            if (room.id != roomId_)
                continue;
            // A room without a number is named by its id: id 12 reads "room 12".
            const QString number = room.number.value_or(QString::number(roomId_));
            check->held(room.isBooked()
                    ? QStringLiteral("The service holds room %1 as booked now.").arg(number)
                    : QStringLiteral("The service holds room %1 as free now.").arg(number),
                {});
            return;
        }
        // Reached when no id matched, which includes an empty list.
        check->held(QStringLiteral("The service holds no such room now."), {});
    }));
}

void ButtonSheetPage::successfullalart()
{
    AlertSpec spec;
    spec.type = AlertType::Success;
    spec.title = QStringLiteral("Room Booking Successfull");
    // The callback closes just the alert; the form stays open behind it.
    showAlert(this, spec, [](Alert *alert) { alert->close(); });
}

void ButtonSheetPage::refreshdata()
{
    // No completion is passed: the reload is not waited for, and its result is picked up through
    // the holder.
    holder_->getallsingleroombooking();
}

void ButtonSheetPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
