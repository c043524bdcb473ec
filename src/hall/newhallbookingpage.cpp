/*
 * Runs the booking form: the constructor builds the fields, starts two loads and listens to the
 * booking holder, whose notifications come back through refresh(). Every pick of a hall, booking
 * type, date or time first updates the page's own state and then calls workOutRent(), which
 * multiplies the held rent of one unit by the span. The page remembers the rent text it wrote, so
 * that it can later take back its own text and leave a typed one. Saving validates, lets the
 * fields store their values, copies the rest by hand and sends everything in one call.
 */
#include "hall/newhallbookingpage.h"

#include "core/console.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "core/timeofday.h"
#include "hall/hallrequests.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/paymentfields.h"
#include "ui/seams.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"
#include "ui/validators.h"

namespace {

const QString daily = QStringLiteral("Daily");
const QString hourly = QStringLiteral("Hourly");
const QString outside = QStringLiteral("Outside");

PaymentFields::Options paymentOptions()
{
    const auto input = [](const char *label, const char *hint) {
        return PaymentFields::Input {QString::fromLatin1(label), QString::fromLatin1(hint)};
    };
    PaymentFields::Options o;
    o.inputs = {
        {PaymentInput::Method, input("Payment Method", "Select Payment Method")},
        {PaymentInput::Bank, input("Bank Name", "Select Bank Name")},
        {PaymentInput::MobileBank, input("Payment Type", "PAyment Type")},
        {PaymentInput::Paid, input("Paid", "Paid")},
    };
    o.cashPreselected = false;
    o.lookupOnPick = false; // the account ids are taken when the form saves
    o.paidOnChange = false;
    return o;
}

// The rent of `units` at `perUnit` a unit: the rent of one unit read as a whole number, times the
// units, exactly; nothing when the text is not a whole number or the product leaves 64 bits.
std::optional<qint64> rentOf(const QString &perUnit, qint64 units)
{
    // A text of "1500" with 3 units gives 4500, while "1500.50" is not a whole number and gives
    // nothing.
    bool ok = false;
    const qint64 unit = perUnit.toLongLong(&ok, 10);
    qint64 product = 0;
    // The builtin returns true when the exact product does not fit, so a wrapped number never
    // leaves this function. It runs only when the text was read, because the test of ok comes
    // first.
    if (!ok || __builtin_mul_overflow(unit, units, &product))
        return std::nullopt;
    return product;
}

} // namespace

NewHallBookingPage::NewHallBookingPage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("Hall Booking"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<HallbookingProvider>())
{
    using Choice = std::optional<QString>;
    // The check and the saved value both use the id of the current row and ignore the text handed
    // in, since two halls may share a name. The lambdas read hall_ when they run, so they depend
    // on this assignment having been made.
    hall_ = choiceField(
        QStringLiteral("Hall"), QStringLiteral("Select Hall"), {}, std::nullopt,
        [this](const Choice &) -> Choice {
            if (!hall_->currentId())
                return QStringLiteral("Select Hall");
            return std::nullopt;
        },
        [this](const Choice &) { hallPicked(); },
        [this](const Choice &) { values_.hallId = hall_->currentId(); });
    guestType_ = choiceField(QStringLiteral("Type"), QStringLiteral("Select type"),
        {QStringLiteral("In House"), outside}, std::nullopt,
        [](const Choice &choice) -> Choice {
            if (!choice)
                return QStringLiteral("Select type");
            return std::nullopt;
        },
        [this](const Choice &choice) {
            // The pick is kept apart from values_.type, which is filled only on save, because
            // applyShown() needs the current choice at once.
            guestTypeNow_ = choice;
            applyShown();
        },
        [this](const Choice &choice) { values_.type = choice; });

    name_ = customerField(QStringLiteral("Name"), KeyboardType::Text, values_.name);
    phone_ = customerField(QStringLiteral("Phone"), KeyboardType::Phone, values_.phone);
    email_ = customerField(QStringLiteral("Email"), KeyboardType::Email, values_.email);
    address_ = customerField(QStringLiteral("Address"), KeyboardType::Text, values_.address);

    room_ = choiceField(
        QStringLiteral("Room"), QStringLiteral("Select Room"), {}, std::nullopt,
        [this](const Choice &) -> Choice {
            if (!room_->currentId())
                return QStringLiteral("Select Room");
            return std::nullopt;
        },
        {}, [this](const Choice &) { values_.roomId = room_->currentId(); });
    // The preselected item has to match the initial value of bookingTypeNow_. If only one of them
    // changed, the form would show the time or date fields of the other type and look up the wrong
    // rent.
    bookingType_ = choiceField(QStringLiteral("Booking Type"), QStringLiteral("Select type"),
        {daily, hourly}, daily, {},
        [this](const Choice &choice) {
            if (choice)
                bookingTypePicked(*choice);
        },
        [this](const Choice &choice) { values_.bookingType = choice; });

    startTimeField_ = pickerField(QStringLiteral("Start Time"), Moment::StartTime);
    endTimeField_ = pickerField(QStringLiteral("End Time"), Moment::EndTime);
    startDateField_ = pickerField(QStringLiteral("Start Date"), Moment::StartDate);
    endDateField_ = pickerField(QStringLiteral("End Date"), Moment::EndDate);

    TextFromPage::Options rent;
    rent.name = QStringLiteral("Rent");
    rent.hinttext = QStringLiteral("Rent");
    rent.keyboardType = KeyboardType::Number;
    rent_ = new TextFromPage(rent);

    PaymentFields::Options payment = paymentOptions();
    payment.onMethodPicked = [this](const QString &method) {
        // Each pick of "Bank" or "MFS" loads the accounts it offers (and so tries again after a
        // load that failed).
        if (method == QStringLiteral("Bank")) {
            // The outcome is not used here: whether the holder has its banks loaded decides if the
            // drop-down reports a problem.
            holder_->getallbanktype(crud::guarded(this, [this](crud::Outcome) {
                accountsEnded(PaymentInput::Bank, !holder_->banksLoaded());
            }));
        } else if (method == QStringLiteral("MFS")) {
            holder_->getallmobilebanktype(crud::guarded(this, [this](crud::Outcome) {
                accountsEnded(PaymentInput::MobileBank, !holder_->mobileBanksLoaded());
            }));
        }
    };
    payment_ = new PaymentFields(payment, this);
    // An account list that could not be loaded says so under its drop-down and stops the save,
    // rather than offering nothing to choose.
    for (PaymentInput input : {PaymentInput::Bank, PaymentInput::MobileBank}) {
        DropdownTextFrom *accounts = payment_->dropdown(input);
        // Only the validator is to change, so the current options are taken, altered and set
        // again, which keeps everything PaymentFields put there.
        DropdownTextFrom::Options options = accounts->options();
        options.validator
            = [this, input](const std::optional<QString> &) -> std::optional<QString> {
            // There is an entry only after a load that brought no accounts, so this drop-down does
            // not object to an empty choice by itself.
            if (!accountsMissing_.contains(input))
                return std::nullopt;
            return accountsMissing_.value(input);
        };
        accounts->setOptions(options);
        accounts->setShowsErrorText(true);
    }
    DropdownTextFrom *method = payment_->dropdown(PaymentInput::Method);
    DropdownTextFrom::Options methodOptions = method->options();
    methodOptions.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        // A text outside the known payment methods is refused just like no choice at all.
        if (!choice || !PaymentFields::paymentMethods().contains(*choice))
            return QStringLiteral("Select Payment Method");
        return std::nullopt;
    };
    method->setOptions(methodOptions);
    method->setShowsErrorText(true);

    for (QWidget *field : std::initializer_list<QWidget *> {hall_, guestType_, name_, phone_,
             email_, address_, room_, bookingType_, startTimeField_, endTimeField_,
             startDateField_, endDateField_, rent_})
        addRow({field});
    for (PaymentInput input : payment_->inputs())
        addRow({payment_->field(input)});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewHallBookingPage::validationchack);

    // This touches the name, time and date fields alike, so it must come after all of them have
    // been created.
    applyShown();
    showChoices();
    // Listening starts before the loads do, so no notification they cause is lost.
    listen(holder_, this, [this] { refresh(); });
    // The count is set to its full value before either load starts. Counting up one by one would
    // let a first load that ends immediately bring it to zero and show the form while the second
    // still runs.
    loading_ = 2;
    holder_->gelallhall(crud::guarded(this, [this](crud::Outcome outcome) {
        hallsLoad_ = outcome;
        loadEnded();
    }));
    holder_->getbookroom(crud::guarded(this, [this](crud::Outcome outcome) {
        roomsLoad_ = outcome;
        loadEnded();
    }));
    refresh();
}

DropdownTextFrom *NewHallBookingPage::choiceField(const QString &name, const QString &hint,
    const QStringList &items, std::optional<QString> selected, ChoiceValidator validator,
    DropdownTextFrom::Callback onChanged, DropdownTextFrom::Callback onSaved)
{
    DropdownTextFrom::Options o;
    o.name = name;
    o.hinttext = hint;
    o.items = items;
    o.selectedItem = std::move(selected);
    o.validator = std::move(validator);
    o.onChanged = std::move(onChanged);
    o.onSaved = std::move(onSaved);
    auto *field = new DropdownTextFrom(o);
    // A choice that is missing, or names no loaded record, says so under the box.
    field->setShowsErrorText(true);
    return field;
}

TextFromPage *NewHallBookingPage::pickerField(const QString &name, Moment moment)
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = name;
    o.onPick = [this, moment] { pick(moment); };
    // Only the two end fields are checked, each against its start. A start on its own has nothing
    // to contradict.
    if (moment == Moment::EndDate || moment == Moment::EndTime) {
        o.validator = [this, moment](const QString &) { return endError(moment); };
    }
    auto *field = new TextFromPage(o);
    field->setShowsErrorText(true);
    return field;
}

TextFromPage *NewHallBookingPage::customerField(
    const QString &name, KeyboardType keyboard, std::optional<QString> &into)
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = name;
    o.keyboardType = keyboard;
    // The lambda keeps a reference, so the string passed as `into` must outlive the field. The
    // callers pass members of values_, which belong to the page.
    o.onSaved = [&into](const QString &text) { into = text; };
    return new TextFromPage(o);
}

std::optional<QString> NewHallBookingPage::endError(Moment end) const
{
    // An absent start or end raises no error, and an end equal to its start is accepted. Only a
    // strictly earlier end is refused.
    if (end == Moment::EndDate && startDate_ && endDate_ && *endDate_ < *startDate_)
        return QStringLiteral("End Date before Start Date");
    if (end == Moment::EndTime && startTime_ && endTime_ && *endTime_ < *startTime_)
        return QStringLiteral("End Time before Start Time");
    return std::nullopt;
}

void NewHallBookingPage::pick(Moment moment)
{
    if (moment == Moment::StartDate || moment == Moment::EndDate) {
        const DatePicker::Options range {Clock::today(), QDate(1500, 1, 1), QDate(2050, 1, 1)};
        DatePicker::pick(this, range, crud::guarded(this, [this, moment](std::optional<QDate> picked) {
            if (!picked)
                return; // cancelled: nothing changes
            const bool start = moment == Moment::StartDate;
            (start ? startDate_ : endDate_) = *picked;
            (start ? startDateField_ : endDateField_)->setText(isodate::unpadded(*picked));
            if (const std::optional<qint64> days = span(); days && !start)
                console() << *days;
            // The new date must already be stored, because the span is computed from the stored
            // dates and not from the field's text.
            workOutRent();
        }));
        return;
    }
    TimePicker::pick(this, {}, crud::guarded(this, [this, moment](std::optional<QTime> picked) {
        if (!picked)
            return;
        const bool start = moment == Moment::StartTime;
        (start ? startTime_ : endTime_) = *picked;
        (start ? startTimeField_ : endTimeField_)->setText(timeofday::text(*picked));
        workOutRent();
    }));
}

void NewHallBookingPage::hallPicked()
{
    // The id is stored before the request and the calculation, since workOutRent() and refresh()
    // look the rent up by hallId_.
    hallId_ = hall_->currentId();
    holder_->getbookingrent(hallId_, bookingTypeNow_);
    // This works with what the holder has for the pair right now. A rent that arrives later is
    // picked up by refresh().
    workOutRent();
}

void NewHallBookingPage::bookingTypePicked(const QString &type)
{
    // The type is set first because applyShown(), span() and the rent look-up all read it. Set
    // later, they would still work for the previous type.
    bookingTypeNow_ = type;
    applyShown();
    holder_->getbookingrent(hallId_, type);
    workOutRent();
}

void NewHallBookingPage::applyShown()
{
    // With no guest type chosen the optional is empty and compares unequal to "Outside", so the
    // customer fields start hidden.
    for (TextFromPage *field : {name_, phone_, email_, address_})
        field->setVisible(guestTypeNow_ == outside);
    for (TextFromPage *field : {startTimeField_, endTimeField_})
        field->setVisible(bookingTypeNow_ == hourly);
    for (TextFromPage *field : {startDateField_, endDateField_})
        field->setVisible(bookingTypeNow_ == daily);
}

void NewHallBookingPage::showChoices()
{
    const QString unnamed = QStringLiteral("null");
    hall_->setEntries(dropdownEntries(holder_->halls(), &hall::Hall::name, unnamed));
    room_->setEntries(
        dropdownEntries(holder_->bookedRooms(), &allbookroom::Allbookroom::number, unnamed));
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
}

void NewHallBookingPage::refresh()
{
    // The page's own count covers its opening loads, and the holder's busy flag is honoured
    // besides, so either one keeps the spinner up.
    setLoading(loading_ > 0 || holder_->isBusy());
    showChoices();
    // The rent of one unit for the current hall and type may have arrived or changed.
    std::optional<QString> perUnit;
    if (hallId_) {
        if (const auto held = holder_->rentFor(*hallId_, bookingTypeNow_))
            perUnit = held->rent;
    }
    // The outer optional is empty until workOutRent() has run once; an empty inner one means it
    // ran and found no rent. Recalculating only on a difference matters because the holder also
    // notifies for other reasons, and each recalculation with a valid span would overwrite a rent
    // the user had typed.
    if (perUnitSeen_ != std::optional<std::optional<QString>>(perUnit))
        workOutRent();
}

void NewHallBookingPage::loadEnded()
{
    --loading_;
    // The first load to end stops here, so the failure text is worked out only when both outcomes
    // are known.
    if (loading_ > 0)
        return;
    QString why = hallrequests::lookupFailure(hallsLoad_, QStringLiteral("halls"));
    // One line is shown at most: the halls come first, and the rooms are asked about only when the
    // halls have nothing to report.
    if (why.isEmpty())
        why = hallrequests::lookupFailure(roomsLoad_, QStringLiteral("booked rooms"));
    setUnavailable(why);
    refresh();
}

void NewHallBookingPage::accountsEnded(PaymentInput input, bool missing)
{
    if (missing) {
        accountsMissing_.insert(input,
            siderequests::notLoadedText(input == PaymentInput::Bank
                    ? QStringLiteral("banks")
                    : QStringLiteral("mobile-money accounts")));
    } else {
        accountsMissing_.remove(input);
    }
    // Validating now makes the drop-down show or drop its message without waiting for a save. The
    // map must be updated before this, as the validator reads it.
    payment_->dropdown(input)->validate();
}

std::optional<qint64> NewHallBookingPage::span() const
{
    if (bookingTypeNow_ == daily) {
        // The order check keeps the result from going negative. From 3 May to 5 May is 2 days.
        if (!startDate_ || !endDate_ || *endDate_ < *startDate_)
            return std::nullopt;
        return startDate_->daysTo(*endDate_);
    }
    if (bookingTypeNow_ == hourly) {
        if (!startTime_ || !endTime_ || *endTime_ < *startTime_)
            return std::nullopt;
        // Only the hour parts are subtracted: 10:50 to 12:10 gives 2, and so does 10:10 to 12:50.
        return endTime_->hour() - startTime_->hour();
    }
    return std::nullopt;
}

void NewHallBookingPage::workOutRent()
{
    std::optional<QString> perUnit;
    if (hallId_) {
        if (const auto held = holder_->rentFor(*hallId_, bookingTypeNow_))
            perUnit = held->rent;
    }
    // The rent is recorded even when there is no span, so that refresh() does not take the same
    // rent for a new one at the next notification.
    perUnitSeen_ = perUnit;
    // The optional is tested, not the number in it, so a span of 0 still counts as a span and goes
    // on to differenttime().
    if (const std::optional<qint64> units = span())
        differenttime(*units);
    else
        forgetWrittenRent();
}

void NewHallBookingPage::differenttime(qint64 units)
{
    std::optional<qint64> rent;
    if (hallId_) {
        // Two cases end without a rent: nothing is held for the pair, or the held record has no
        // rent text.
        if (const auto held = holder_->rentFor(*hallId_, bookingTypeNow_); held && held->rent)
            rent = rentOf(*held->rent, units);
    }
    if (!rent) {
        forgetWrittenRent();
        return;
    }
    const QString text = QString::number(*rent);
    console() << text;
    // This replaces whatever the field holds, including a typed rent. The same text is then
    // remembered, so that forgetWrittenRent() can recognise it.
    rent_->setText(text);
    writtenRent_ = text;
}

void NewHallBookingPage::forgetWrittenRent()
{
    // Only a rent the form wrote is taken away; one the user typed over it stays.
    if (writtenRent_ && rent_->text() == *writtenRent_)
        rent_->setText(QString());
    // The memory is dropped in both cases. If the form wrote "3000" and the user made it "2800",
    // the field keeps "2800" and from here on counts as the user's.
    writtenRent_.reset();
}

void NewHallBookingPage::validationchack()
{
    // The state checks come before validate(), so a press during a load or a send does not even
    // run the validators.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Runs the onSaved callbacks, which put the hall, guest type, customer, room and booking type
    // into values_. It has to follow a successful validate() and precede the send.
    form()->save();
    // The picker fields and the rent have no onSaved callback, so their text is copied here, just
    // as it is shown.
    values_.startTime = startTimeField_->text();
    values_.endTime = endTimeField_->text();
    values_.startDate = startDateField_->text();
    values_.endDate = endDateField_->text();
    values_.rent = rent_->text();
    // Read only after save(), because the account ids are not looked up on a pick but when the
    // form saves.
    const PaymentValues &payment = payment_->values();
    values_.paymentMethod = payment.paymentMethod;
    values_.bank = payment.bank;
    values_.paid = payment.paid;
    values_.mfsPaymentType = payment.mfsPaymentType;
    // The saving state is entered only when the call returns true. After a false return the button
    // stays usable, and the callback ends the state once a send is over.
    if (holder_->newhallbooking(
            this, values_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); })))
        setSaving(true);
}
