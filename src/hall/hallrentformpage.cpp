/*
 * Builds the form shared by creating and editing a hall rent: a hall, a type and a rent text. The
 * constructor starts loading the halls, and refresh() passes them to the drop-down and sets the
 * spinner. A press validates and saves the fields into hallId_, typeChoice_ and rentText_, which
 * then go to the subclass's send(). The form stays in its saving state until the completion runs.
 */
#include "hall/hallrentformpage.h"

#include "core/registry.h"
#include "hall/hallrequests.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

namespace {

DropdownEntries hallEntries(const QList<hall::Hall> &halls)
{
    return dropdownEntries(halls, &hall::Hall::name, QStringLiteral("null"));
}

// An empty text counts as no choice, because the editor preselects an empty string when the stored
// rent has no type.
bool isType(const std::optional<QString> &choice)
{
    return choice && !choice->isEmpty();
}

} // namespace

HallRentFormPage::HallRentFormPage(const QString &title, const QString &buttonText,
    const std::optional<hallrent::AllHAllrent> &start, QWidget *parent)
    : FormPage({.title = title, .buttonText = buttonText}, parent)
    , holder_(Registry::instance().get<HallrentProvider>())
{
    DropdownTextFrom::Options hall;
    hall.name = QStringLiteral("Hall");
    // Untouched, Hall keeps the rent's own hall, whatever other hall shares its name.
    if (start) {
        hall.selectedItem = start->name.value_or(QString());
        hall.selectedId = idText(start->hallId);
    }
    // The shown text is ignored: a hall counts as chosen only when the drop-down yields an id for
    // it.
    hall.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!hallId())
            return QStringLiteral("Select Hall");
        return std::nullopt;
    };
    hall.onSaved = [this](const std::optional<QString> &) {
        if (const auto id = hallId())
            hallId_ = id;
    };
    hall_ = new DropdownTextFrom(hall);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Type");
    // The chosen text itself is what gets sent as the type, so changing a label here changes the
    // request as well.
    type.items = {QStringLiteral("Hourly"), QStringLiteral("Daily")};
    if (start)
        type.selectedItem = start->type.value_or(QString());
    type.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!isType(choice))
            return QStringLiteral("Select Type");
        return std::nullopt;
    };
    type.onSaved = [this](const std::optional<QString> &choice) { typeChoice_ = choice; };
    type_ = new DropdownTextFrom(type);

    TextFromPage::Options rent;
    rent.name = QStringLiteral("Rent");
    rent.hinttext = QStringLiteral("rent");
    rent.keyboardType = KeyboardType::Number;
    // A stored rent of 500 starts as "500"; an absent one leaves the initial value unset.
    if (start && start->rent)
        rent.initialValue = QString::number(*start->rent);
    rent.onSaved = [this](const QString &text) { rentText_ = text; };
    rent_ = new TextFromPage(rent);

    for (DropdownTextFrom *field : {hall_, type_})
        field->setShowsErrorText(true);
    addRow({hall_, type_, rent_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &HallRentFormPage::validationchack);

    // The listener is in place before the load starts, so a notification during the load already
    // reaches refresh().
    listen(holder_, this, [this] { refresh(); });
    holder_->gelallhall(crud::guarded(this, [this](crud::Outcome outcome) {
        // Marks the load as over whatever its outcome; a failure is then shown through
        // setUnavailable() and not by an endless spinner.
        loaded_ = true;
        setUnavailable(hallrequests::lookupFailure(outcome, QStringLiteral("halls")));
        refresh();
    }));
    // Sets the first state without waiting for the provider; until the load completes, loaded_
    // keeps the form on its spinner.
    refresh();
}

std::optional<QString> HallRentFormPage::hallId() const
{
    return hall_->currentId();
}

void HallRentFormPage::refresh()
{
    setLoading(!loaded_ || holder_->isBusy());
    hall_->setEntries(hallEntries(holder_->halls()));
}

void HallRentFormPage::validationchack()
{
    // validate() stands last, so a press while the form is saving, loading or unavailable does not
    // check the fields.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    // Both optionals are dereferenced below, so they are checked again after the fields have
    // saved.
    if (!hallId_ || !isType(typeChoice_))
        return;
    // Set before send(), because the editor can complete within that call and would otherwise be
    // left saving.
    setSaving(true);
    send(*hallId_, rentText_, *typeChoice_,
        crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewHallRentPage::NewHallRentPage(QWidget *parent)
    : HallRentFormPage(
        QStringLiteral("New Hall Rent"), QStringLiteral("Save"), std::nullopt, parent)
{
}

void NewHallRentPage::send(
    const QString &hallId, const QString &rent, const QString &type, crud::OutcomeCompletion done)
{
    holder()->newhallrent(this, hallId, rent, type, std::move(done));
}

UpdateHallRentPage::UpdateHallRentPage(const hallrent::AllHAllrent &row, QWidget *parent)
    : HallRentFormPage(QStringLiteral("Update Hall Rent"), QStringLiteral("Update"), row, parent)
    , row_(row)
{
}

void UpdateHallRentPage::send(
    const QString &hallId, const QString &rent, const QString &type, crud::OutcomeCompletion done)
{
    // A row without an id has no entry to update, so the completion runs at once with a refusal
    // and releases the form.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updatehallrent(this, *row_.id, hallId, rent, type, std::move(done));
}
