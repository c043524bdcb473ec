/*
 * Builds the inputs of a payment form from its options, gathers what they hold in values_, and
 * shows only those that fit the chosen method. A pick updates values_, then the visibility of the
 * fields, then emits changed; the fields' save callbacks write the rest. The bank and mobile
 * account lists come in later from the page, as does a notice when they could not be loaded. The
 * fields start without a parent, and the page places them where it wants.
 */
#include "ui/paymentfields.h"

#include "ui/dropdowntextfrom.h"
#include "ui/loadfailure.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// These strings are both the entries the user sees and the values stored and compared in isShown,
// so rewording one also changes what values_ holds.
const QString cash = QStringLiteral("Cash");
const QString bank = QStringLiteral("Bank");
const QString mfs = QStringLiteral("MFS");
const QString card = QStringLiteral("Debit/Credit Card");
const QString cheque = QStringLiteral("Cheque");

// The value each text input stores.
const QMap<PaymentInput, std::optional<QString> PaymentValues::*> textValues {
    {PaymentInput::CardNumber, &PaymentValues::cardNumber},
    {PaymentInput::ChequeNumber, &PaymentValues::chequeNumber},
    {PaymentInput::ChequeDate, &PaymentValues::chequeDate},
    {PaymentInput::MobileNumber, &PaymentValues::mobileNumber},
    {PaymentInput::TransactionId, &PaymentValues::transactionId},
    {PaymentInput::Paid, &PaymentValues::paid},
};

} // namespace

// The map is returned by value, so a caller can drop entries or change labels and validators
// before handing it over in the options. makeFields builds a field only for the inputs present
// there.
QMap<PaymentInput, PaymentFields::Input> PaymentFields::standardInputs()
{
    const auto text = [](const char *label, const char *hint,
                          KeyboardType keyboard = KeyboardType::Text) {
        return Input {QString::fromLatin1(label), QString::fromLatin1(hint), keyboard, {}, {}};
    };
    return {
        {PaymentInput::Method, text("Payment Method", "Select Payment Method")},
        {PaymentInput::BankPaymentType, text("Payment", "Select Bank")},
        {PaymentInput::Bank, text("Bank List", "Select Bank")},
        {PaymentInput::CardNumber, text("card Number", "Card Number", KeyboardType::Number)},
        {PaymentInput::ChequeNumber, text("Cheque Number", "Cheque Number", KeyboardType::Number)},
        {PaymentInput::ChequeDate, text("Date Of Cheque", "Date Of Cheque")},
        {PaymentInput::MobileBank, text("Payment Type", "Payment Type")},
        {PaymentInput::MobileNumber, text("Mobile Number", "Mobile Number", KeyboardType::Number)},
        {PaymentInput::TransactionId, text("TrxnID", "TrxnID")},
        {PaymentInput::Paid, text("Paid", "Paid", KeyboardType::Number)},
    };
}

const QStringList &PaymentFields::paymentMethods()
{
    static const QStringList methods {cash, bank, mfs};
    return methods;
}

const QStringList &PaymentFields::bankPaymentTypes()
{
    static const QStringList types {card, cheque};
    return types;
}

PaymentFields::PaymentFields(const Options &options, QObject *parent)
    : QObject(parent)
    , options_(options)
{
    // Set before applyVisibility, which reads it through isShown. A preselected "Cash" is not
    // copied here: it only stands in the drop-down until a pick or a save stores it. The visible
    // fields are the same either way, as cash has no inputs of its own.
    values_.paymentMethod = options_.initialMethod;
    makeFields();
    applyVisibility();
}

PaymentFields::~PaymentFields()
{
    // A field the page never placed has no parent to take it away.
    for (const QPointer<FormField> &field : std::as_const(fields_)) {
        // The pointers are guarded, so a field already destroyed with its page reads as null here,
        // and one that still has a parent is left to it.
        if (field && !field->parent())
            delete field.data();
    }
}

FormField *PaymentFields::field(PaymentInput input) const
{
    return fields_.value(input);
}

// Null when the options leave the input out, and also when it was built as a text field, as a
// typed bank is. Callers must check the result.
DropdownTextFrom *PaymentFields::dropdown(PaymentInput input) const
{
    return qobject_cast<DropdownTextFrom *>(field(input));
}

TextFromPage *PaymentFields::textField(PaymentInput input) const
{
    return qobject_cast<TextFromPage *>(field(input));
}

// The card and cheque inputs depend on the bank payment type alone, not on the method. That works
// because pickMethod clears the type: after "Bank" and "Cheque" the two cheque inputs show, and
// picking "MFS" then empties the type, which hides them and shows the three mobile ones.
bool PaymentFields::isShown(PaymentInput input) const
{
    switch (input) {
    case PaymentInput::Method:
    case PaymentInput::Paid:
        return true;
    case PaymentInput::BankPaymentType:
    case PaymentInput::Bank:
        return values_.paymentMethod == bank;
    case PaymentInput::CardNumber:
        return values_.bankPaymentType == card;
    case PaymentInput::ChequeNumber:
    case PaymentInput::ChequeDate:
        return values_.bankPaymentType == cheque;
    case PaymentInput::MobileBank:
    case PaymentInput::MobileNumber:
    case PaymentInput::TransactionId:
        return values_.paymentMethod == mfs;
    }
    return false;
}

void PaymentFields::setBanks(const QList<PaymentChoice> &banks)
{
    // The same list again changes nothing: pages hand their holder's lists over at every refresh.
    if (options_.bankTyped || banks == banks_)
        return;
    banks_ = banks;
    offer(PaymentInput::Bank, banks_);
}

void PaymentFields::setMobileBanks(const QList<PaymentChoice> &accounts)
{
    // Fixed names given in the options win over the accounts: the drop-down already has its
    // entries and stores names, not ids.
    if (!options_.mobileBankNames.isEmpty() || accounts == mobileBanks_)
        return;
    mobileBanks_ = accounts;
    offer(PaymentInput::MobileBank, mobileBanks_);
}

void PaymentFields::setAccountsUnavailable(const QString &line, std::function<void()> reload)
{
    // Stored before the comparison below, so a new callback takes effect even when the line shown
    // stays the same.
    reloadAccounts_ = std::move(reload);
    if (line == accountsLine_)
        return;
    // The validators of the account lists return this line, so it is both the notice under the
    // field and the error that stops a save. An empty line hides the notice.
    accountsLine_ = line;
    for (auto it = failures_.cbegin(); it != failures_.cend(); ++it) {
        if (!it.value())
            continue;
        it.value()->setText(line);
        it.value()->setVisible(!line.isEmpty());
    }
    Q_EMIT changed();
}

void PaymentFields::offer(PaymentInput input, const QList<PaymentChoice> &choices)
{
    // (`choices` is the group's own copy, banks_ or mobileBanks_: each list is a look-up of its
    // own, however alike their entries.)
    if (DropdownTextFrom *list = dropdown(input))
        list->setEntries(dropdownEntries(choices, &PaymentChoice::name, QStringLiteral("null")));
}

// Makes one field for each input in the options and ties it to values_ through callbacks. Nothing
// is shown at this point, as no field has a parent yet.
void PaymentFields::makeFields()
{
    for (auto it = options_.inputs.cbegin(); it != options_.inputs.cend(); ++it) {
        FormField *made = nullptr;
        switch (it.key()) {
        case PaymentInput::Method:
            // An initial method wins over the preselected cash: "Bank" with cashPreselected set
            // starts on "Bank". Saving stores the method directly instead of calling pickMethod,
            // which would clear the bank payment type on every save and run the page's hook again.
            made = makeDropdown(
                it.key(), paymentMethods(),
                options_.initialMethod ? options_.initialMethod
                    : options_.cashPreselected ? std::optional<QString>(cash)
                                               : std::nullopt,
                [this](const std::optional<QString> &pick) {
                    // An empty pick is ignored, so the method and the fields shown for it stay as
                    // they were.
                    if (pick)
                        pickMethod(*pick);
                },
                [this](const std::optional<QString> &shown) { values_.paymentMethod = shown; });
            break;
        case PaymentInput::BankPaymentType:
            made = makeDropdown(
                it.key(), bankPaymentTypes(), std::nullopt,
                [this](const std::optional<QString> &pick) { setBankPaymentType(pick); },
                [this](const std::optional<QString> &shown) { setBankPaymentType(shown); });
            break;
        case PaymentInput::Bank:
            // A typed bank is plain text and ends here. Otherwise the case falls through, because
            // a bank list and a mobile account list are built the same way.
            if (options_.bankTyped) {
                made = makeText(it.key(), &PaymentValues::bank);
                break;
            }
            [[fallthrough]];
        case PaymentInput::MobileBank: {
            // The key is tested because Bank also arrives here by the fall-through, and fixed
            // mobile names must not end up in its list.
            if (it.key() == PaymentInput::MobileBank && !options_.mobileBankNames.isEmpty()) {
                const auto store = [this](const std::optional<QString> &name) {
                    values_.mfsPaymentType = name;
                    Q_EMIT changed();
                };
                made = makeDropdown(it.key(), options_.mobileBankNames, std::nullopt, store, store);
                break;
            }
            // Copied out of the iterator, since the callbacks below capture it and run long after
            // the loop has ended.
            const PaymentInput input = it.key();
            const auto value = input == PaymentInput::Bank ? &PaymentValues::bank
                                                           : &PaymentValues::mfsPaymentType;
            // The text handed over is ignored: what gets stored is the id of the current entry,
            // read from the list itself.
            const auto lookUpIn
                = [this, input, value](const std::optional<QString> &) { lookUp(input, value); };
            DropdownTextFrom *accounts = makeDropdown(
                it.key(), {}, std::nullopt,
                [this, lookUpIn](const std::optional<QString> &pick) {
                    // Without this option a pick leaves values_ alone, and the id is stored only
                    // when the form is saved.
                    if (options_.lookupOnPick)
                        lookUpIn(pick);
                },
                lookUpIn);
            // Nothing can be picked from a list that did not load: the field says so under
            // itself, and stops the save, rather than sending no bank.
            DropdownTextFrom::Options checked = accounts->options();
            // The capture takes the earlier validator before the assignment replaces it, so `own`
            // is the field's own check and not this lambda. It runs only while the accounts are
            // available.
            checked.validator = [this, own = checked.validator](
                                    const std::optional<QString> &choice) -> std::optional<QString> {
                if (accountsUnavailable())
                    return accountsLine_;
                return own ? own(choice) : std::nullopt;
            };
            accounts->setOptions(checked);
            // Made empty and hidden as a child of the drop-down; setAccountsUnavailable fills and
            // shows it later.
            auto *failure = new LoadFailure(QString(), accounts);
            failure->layout()->setContentsMargins(10, 4, 10, 4);
            failure->hide();
            connect(failure, &LoadFailure::reloadClicked, this, [this] {
                if (reloadAccounts_) {
                    // Called through a copy: the reload may lead to setAccountsUnavailable, which
                    // would replace the stored function while it is still running.
                    const auto reload = reloadAccounts_;
                    reload();
                }
            });
            // The cast is unchecked, so the drop-down's layout has to stay a QVBoxLayout.
            static_cast<QVBoxLayout *>(accounts->layout())->addWidget(failure);
            failures_.insert(input, failure);
            made = accounts;
            break;
        }
        case PaymentInput::CardNumber:
        case PaymentInput::ChequeNumber:
        case PaymentInput::ChequeDate:
        case PaymentInput::MobileNumber:
        case PaymentInput::TransactionId:
        case PaymentInput::Paid:
            // A text input added to these cases needs an entry in textValues as well: for a
            // missing key value() gives a null member pointer, and the save callback would write
            // through it.
            made = makeText(it.key(), textValues.value(it.key()));
            break;
        }
        // Shown or hidden once the page has placed it.
        made->installEventFilter(this);
        fields_.insert(it.key(), made);
    }
}

DropdownTextFrom *PaymentFields::makeDropdown(PaymentInput input, const QStringList &items,
    std::optional<QString> selected, std::function<void(const std::optional<QString> &)> picked,
    std::function<void(const std::optional<QString> &)> saved)
{
    // value() returns a temporary, which the const reference keeps alive until the function ends.
    const Input &look = options_.inputs.value(input);
    DropdownTextFrom::Options o;
    o.name = look.label;
    o.hinttext = look.hint;
    o.items = items;
    o.selectedItem = selected;
    o.onChanged = std::move(picked);
    o.onSaved = std::move(saved);
    return new DropdownTextFrom(o);
}

TextFromPage *PaymentFields::makeText(
    PaymentInput input, std::optional<QString> PaymentValues::*value)
{
    const Input &look = options_.inputs.value(input);
    TextFromPage::Options o;
    o.name = look.label;
    o.hinttext = look.hint;
    o.keyboardType = look.keyboardType;
    o.inputFormatters = look.inputFormatters;
    o.validator = look.validator;
    // The member pointer lets one callback serve every text input. An empty text is stored as an
    // empty string, not as nullopt, and changed is emitted once for each field saved.
    o.onSaved = [this, value](const QString &text) {
        values_.*value = text;
        Q_EMIT changed();
    };
    // The amount is then kept up to date while it is edited, so listeners to changed need not wait
    // for a save.
    if (input == PaymentInput::Paid && options_.paidOnChange) {
        o.onChanged = [this](const QString &text) {
            values_.paid = text;
            Q_EMIT changed();
        };
    }
    // A picker-filled field takes no typing: what it shows is what is sent.
    if (input == PaymentInput::ChequeDate && options_.chequeDatePicker)
        o.onPick = [this] { pickChequeDate(); };
    return new TextFromPage(o);
}

void PaymentFields::pickMethod(const QString &method)
{
    // The method goes in first because setBankPaymentType recomputes the visibility from it and
    // emits changed. The page's hook comes last and so finds the values and the fields already
    // settled.
    values_.paymentMethod = method;
    // Another method drops the bank payment type only; every other value stays.
    setBankPaymentType(std::nullopt);
    if (options_.onMethodPicked) {
        const auto hook = options_.onMethodPicked;
        hook(method);
    }
}

// Serves picks, saves and the reset after a method change, so the value, the drop-down and the
// visible fields move together. The value is set before applyVisibility reads it, and listeners
// are told last.
void PaymentFields::setBankPaymentType(const std::optional<QString> &type)
{
    values_.bankPaymentType = type;
    // The drop-down shows the value, so after a method change it is empty again.
    if (DropdownTextFrom *types = dropdown(PaymentInput::BankPaymentType))
        types->setSelectedItem(type);
    applyVisibility();
    Q_EMIT changed();
}

void PaymentFields::lookUp(PaymentInput input, std::optional<QString> PaymentValues::*value)
{
    const DropdownTextFrom *list = dropdown(input);
    const std::optional<QString> id = list ? list->currentId() : std::nullopt;
    // With no list or no current id the stored value stays as it was; it is not cleared.
    if (!id)
        return;
    values_.*value = id;
    Q_EMIT changed();
}

void PaymentFields::pickChequeDate()
{
    TextFromPage *date = textField(PaymentInput::ChequeDate);
    if (!date || !options_.chequeDatePicker)
        return;
    // The page may be destroyed while the picker is open, so the callback holds a guarded pointer
    // and checks it before writing.
    QPointer<TextFromPage> guard(date);
    DatePicker::pick(date, *options_.chequeDatePicker, [guard](std::optional<QDate> picked) {
        // A picker closed without a date leaves the text alone. Day and month get no leading zero:
        // day 5 of month 3 gives a text starting with "5-3-".
        if (guard && picked)
            guard->setText(QStringLiteral("%1-%2-%3")
                               .arg(picked->day())
                               .arg(picked->month())
                               .arg(picked->year()));
    });
}

void PaymentFields::applyVisibility()
{
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        // A field may have been destroyed with its page while this object lives on, which leaves a
        // null entry in the map.
        if (it.value())
            showField(it.value(), isShown(it.key()));
    }
}

void PaymentFields::showField(FormField *field, bool shown)
{
    // A field without a parent would open as a window of its own: it is only hidden then, and
    // shown or hidden again when the page places it.
    if (field->parentWidget() || !shown)
        field->setVisible(shown);
}

bool PaymentFields::eventFilter(QObject *watched, QEvent *event)
{
    // The event arrives once the new parent is set, so showField now finds it and can show a field
    // that was held back at construction. The event is not consumed: the field still handles it
    // itself.
    if (event->type() == QEvent::ParentChange) {
        for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
            if (it.value() == watched)
                showField(it.value(), isShown(it.key()));
        }
    }
    return QObject::eventFilter(watched, event);
}
