/*
 * Builds the rate form and sends it through a step that each subclass supplies: creation posts a
 * new rate, the update adds the stored rate's id. The constructor wires the fields, starts the
 * category load and listens to the shared ChargeProvider, whose notifications lead to refresh().
 * On a save, validation comes first, then the fields' onSaved callbacks fill ratetype_ and
 * amountText_, and only then does send() run. The category has no such callback and is read from
 * its drop-down by id.
 */
#include "parking/chargeformpage.h"

#include "core/registry.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/siderequests.h"
#include "ui/textfrompage.h"

namespace {

DropdownEntries vehicleCategoryEntries(const ChargeProvider &holder)
{
    return dropdownEntries(holder.vehiclecategories(), &allvehiclecategory::Allveichecategory::name,
        QStringLiteral("null"));
}

} // namespace

const QStringList &ChargeFormPage::rateTypes()
{
    static const QStringList types {QStringLiteral("Hourly"), QStringLiteral("daily")};
    return types;
}

ChargeFormPage::ChargeFormPage(const std::optional<allcharge::AllCharge> &start, QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("New Charge Page"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<ChargeProvider>())
{
    DropdownTextFrom::Options category;
    category.name = QStringLiteral("Category");
    if (start) {
        // Untouched, the rate keeps its own category, whatever other category shares its name
        // or whether it is listed at all.
        category.selectedItem = start->name.value_or(QString());
        category.selectedId = idText(start->category);
    }
    // The validator ignores the text it is given and asks for the id, because the id is what gets
    // sent and two categories may share a name. It reads category_, so it must not run before the
    // assignment below.
    category.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!categoryId())
            return QStringLiteral("Select Category");
        return std::nullopt;
    };
    category_ = new DropdownTextFrom(category);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Type");
    type.items = rateTypes();
    if (start)
        type.selectedItem = start->type.value_or(QString());
    // Both no choice and an empty choice are refused. The second case matters for a stored rate
    // without a type, which starts with an empty selection.
    type.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!choice || choice->isEmpty())
            return QStringLiteral("Select Type");
        return std::nullopt;
    };
    // Sent exactly as picked or stored ("daily", or a stored "Weekly").
    type.onSaved = [this](const std::optional<QString> &choice) { ratetype_ = choice; };
    type_ = new DropdownTextFrom(type);

    TextFromPage::Options amount;
    amount.name = QStringLiteral("Amount");
    amount.hinttext = amount.name;
    amount.keyboardType = KeyboardType::Number;
    if (start && start->charge)
        amount.initialValue = QString::number(*start->charge);
    // Only emptiness is checked. The amount stays text from here to the request and is never
    // converted to a number.
    amount.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Amount");
        return std::nullopt;
    };
    amount.onSaved = [this](const QString &text) { amountText_ = text; };
    amount_ = new TextFromPage(amount);

    for (DropdownTextFrom *field : {category_, type_})
        field->setShowsErrorText(true);
    addRow({category_, type_, amount_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &ChargeFormPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    // loaded_ is set whatever the outcome, so a failed load ends the wait too. It must be set
    // before refresh(), which reads it to decide on the spinner.
    holder_->getallvehiclecategory(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        setUnavailable(siderequests::lookupFailure(outcome, QStringLiteral("vehicle categories")));
        refresh();
    }));
    // Gives the page its first state without waiting for a notification: categories the provider
    // already holds are entered at once.
    refresh();
}

std::optional<QString> ChargeFormPage::categoryId() const
{
    return category_->currentId();
}

void ChargeFormPage::refresh()
{
    // Two conditions keep the spinner up: this page's own load has not ended, or the shared
    // provider is loading categories, possibly for another form.
    setLoading(!loaded_ || holder_->isLoading());
    category_->setEntries(vehicleCategoryEntries(*holder_));
}

void ChargeFormPage::validationchack()
{
    // The cheap state checks stand before validate(), so a form that is saving, loading or
    // unavailable is not validated at all.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    const std::optional<QString> category = categoryId();
    if (!category || !ratetype_)
        return;
    // This must come before send(): the update form calls done at once when its rate has no id. In
    // the opposite order the flag would be set after that completion had cleared it, and the form
    // would stay in its saving state.
    setSaving(true);
    send(*category, *ratetype_, amountText_,
        crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewChargePage::NewChargePage(QWidget *parent)
    : ChargeFormPage(std::nullopt, parent)
{
}

void NewChargePage::send(const QString &category, const QString &type, const QString &amount,
    crud::OutcomeCompletion done)
{
    holder()->newcharge(category, type, amount, this, std::move(done));
}

UpdateChargepage::UpdateChargepage(const allcharge::AllCharge &chargedata, QWidget *parent)
    : ChargeFormPage(chargedata, parent)
    , chargedata_(chargedata)
{
}

void UpdateChargepage::send(const QString &category, const QString &type, const QString &amount,
    crud::OutcomeCompletion done)
{
    // Without an id there is no address to update, so nothing is sent. Calling done still matters,
    // since it is what ends the saving state.
    if (!chargedata_.id)
        return done(crud::Outcome::Refused);
    holder()->updatecharge(
        category, type, amount, this, QString::number(*chargedata_.id), std::move(done));
}
