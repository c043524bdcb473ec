/*
 * Collects a daily cost (date, cause, payment, amount) and sends it with the type given at
 * construction. The constructor builds the fields, listens to the provider and starts loading the
 * account lists; refresh then copies the provider's state into the page at each notification. The
 * three text fields write to date_, cause_ and amount_ when the form is saved, while the payment
 * choices are read straight from PaymentFields. validationchack joins the two and sends them.
 */
#include "accounts/newdailycostpage.h"

#include "accounts/dailycostprovider.h"
#include "core/changenotifier.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "ui/datepicker.h"
#include "ui/form.h"
#include "ui/paymentfields.h"
#include "ui/seams.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"

#include <QVBoxLayout>

namespace {

// Rejects only the empty text; a text of blanks passes. The message is captured by value because
// the validator is used long after this call has returned.
TextValidator requiredWith(const QString &why)
{
    return [why](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return why;
        return std::nullopt;
    };
}

PaymentFields::Options paymentOptions()
{
    const auto input = [](const char *label, const char *hint) {
        return PaymentFields::Input {QString::fromLatin1(label), QString::fromLatin1(hint)};
    };
    PaymentFields::Options o;
    o.inputs = {
        {PaymentInput::Method, input("Payment Method", "Payment Method")},
        {PaymentInput::Bank, input("Bank List", "Select Bank")},
        {PaymentInput::MobileBank, input("Payments", "Select Bank")},
    };
    o.cashPreselected = true;
    o.lookupOnPick = true;
    return o;
}

} // namespace

NewDailyCostPage::NewDailyCostPage(const QString &type, QWidget *parent)
    : FormPage({.title = QStringLiteral("Daily Cost"), .buttonText = QStringLiteral("Save")}, parent)
    , type_(type)
    , holder_(Registry::instance().get<DailyCostProvider>())
    , dateController_(new TextController(this))
{
    TextFromPage::Options date;
    date.name = QStringLiteral("Date");
    date.hinttext = QStringLiteral("Date");
    // The controller lets pickDate put the chosen date into the field from outside.
    date.controller = dateController_;
    date.onPick = [this] { pickDate(); };
    date.validator = requiredWith(QStringLiteral("Enter Date"));
    date.onSaved = [this](const QString &text) { date_ = text; };
    dateField_ = new TextFromPage(date);

    TextFromPage::Options cause;
    cause.name = QStringLiteral("Cause");
    cause.hinttext = QStringLiteral("Cause");
    cause.validator = requiredWith(QStringLiteral("Enter Cause"));
    cause.onSaved = [this](const QString &text) { cause_ = text; };
    causeField_ = new TextFromPage(cause);

    TextFromPage::Options amount;
    amount.name = QStringLiteral("Amount");
    amount.hinttext = QStringLiteral("Amount");
    amount.keyboardType = KeyboardType::Number;
    amount.validator = requiredWith(QStringLiteral("Enter Amount"));
    amount.onSaved = [this](const QString &text) { amount_ = text; };
    amountField_ = new TextFromPage(amount);

    for (TextFromPage *field : {dateField_, causeField_, amountField_})
        field->setShowsErrorText(true);

    payment_ = new PaymentFields(paymentOptions(), this);

    addRow({dateField_, causeField_});
    // One column for the group, so that the inputs the method hides leave no gap behind.
    auto *paymentColumn = new QWidget;
    auto *column = new QVBoxLayout(paymentColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (PaymentInput input : payment_->inputs())
        column->addWidget(payment_->field(input));
    addRow({paymentColumn});
    addRow({amountField_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewDailyCostPage::validationchack);

    // Attached before the load starts, so that no notification from it is missed.
    listen(holder_, this, [this] { refresh(); });
    loadAccounts();
    refresh();
}

void NewDailyCostPage::loadAccounts()
{
    // Also serves "Reload", which is handed this same method. loaded_ is not reset for a repeated
    // load, so from then on the spinner depends on the provider's busy() alone.
    holder_->getallbanktype(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        // Lists this visit could not load stop Bank and MFS, which say so instead of offering
        // empty drop-downs or the lists an earlier visit loaded; a cost paid in cash still goes.
        payment_->setAccountsUnavailable(
            outcome == crud::Outcome::Success ? QString() : PaymentLists::failureText(),
            [this] { loadAccounts(); });
        refresh();
    }));
}

void NewDailyCostPage::refresh()
{
    // Until this page's own loads have ended, even when another page's ended meanwhile.
    setLoading(!loaded_ || holder_->busy());
    // Passes on whatever lists the provider holds at this moment, even when a load failed; whether
    // they may be offered is settled by setAccountsUnavailable in loadAccounts.
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
}

void NewDailyCostPage::pickDate()
{
    const DatePicker::Options range {Clock::today(), QDate(1999, 1, 1), QDate(2050, 1, 1)};
    DatePicker::pick(this, range, [this](std::optional<QDate> picked) {
        if (!picked)
            return; // closed without a date: nothing changes
        // Keeps the text the field is about to show, so date_ and the field agree; saving the form
        // writes date_ once more from the field.
        date_ = isodate::unpadded(*picked);
        dateController_->setText(*date_);
    });
}

void NewDailyCostPage::validationchack()
{
    // validate() stands last, so the fields are checked only when a request could really be sent.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Runs the onSaved handlers, which fill the three values tested next; before the first save
    // cause_ and amount_ are still empty optionals.
    form()->save();
    if (!date_ || !cause_ || !amount_)
        return;
    // Set before sending, so that a second click during the request ends at the isSaving() test
    // above.
    setSaving(true);
    // Only the method falls back to an empty text here; the two account choices are passed on as
    // PaymentFields holds them.
    const PaymentValues &payment = payment_->values();
    holder_->newdailycost(type_, *date_, *cause_, *amount_, this,
        payment.paymentMethod.value_or(QString()), payment.bank, payment.mfsPaymentType,
        crud::guarded(this, [this](bool) { setSaving(false); }));
}
