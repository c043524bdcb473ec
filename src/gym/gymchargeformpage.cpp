/*
 * Builds the charge form on the gyms held by the shared GymChargeProvider and sends what was
 * entered. The constructor fills Gym from the holder's present list, then listens and starts a
 * load, so refresh runs again when the holder notifies. A press goes through validationchack,
 * which checks the form, saves the fields into gymId_ and chargeText_ and hands them to the
 * subclass's send, a create or an update.
 */
#include "gym/gymchargeformpage.h"

#include "core/registry.h"
#include "gym/gymrequests.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/siderequests.h"
#include "ui/textfrompage.h"

namespace {

using allgym::gymName;

} // namespace

GymChargeFormPage::GymChargeFormPage(const QString &title, const QString &buttonText,
    const std::optional<gymcharge::AllgymCharge> &start, QWidget *parent)
    : FormPage({.title = title, .buttonText = buttonText}, parent)
    , holder_(Registry::instance().get<GymChargeProvider>())
{
    // Untouched, Gym keeps the charge's own gym, whatever other gym shares its name.
    gym_ = gymrequests::recordChoice(QStringLiteral("Gym"), QStringLiteral("Selete Gym"),
        QStringLiteral("Select Gym"), &gymId_,
        start ? std::optional<QString>(start->name.value_or(QString())) : std::nullopt,
        start ? idText(start->gymId) : std::nullopt);
    refresh();

    TextFromPage::Options charge;
    charge.name = QStringLiteral("Charge");
    charge.hinttext = charge.name;
    // An absent charge starts as an empty field, while a stored 0 starts as "0".
    charge.initialValue = start ? gymrequests::editorNumber(start->charge) : QString();
    charge.onSaved = [this](const QString &text) { chargeText_ = text; };
    charge_ = new TextFromPage(charge);

    addRow({gym_, charge_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &GymChargeFormPage::validationchack);

    // Listening comes before the load so that the notification for the new gyms reaches refresh.
    listen(holder_, this, [this] { refresh(); });
    // The form shows at once, Gym saying that the gyms are loading; a load of the gyms that
    // failed says so in place of the form rather than offering an empty Gym, or the gyms an
    // earlier visit loaded.
    holder_->getallgym(gym_->loadingUntil(crud::guarded(this, [this](crud::Outcome outcome) {
        setUnavailable(siderequests::lookupFailure(outcome, QStringLiteral("gyms")));
    })));
}

void GymChargeFormPage::refresh()
{
    gym_->setEntries(dropdownEntries(holder_->gyms(), &gymName));
}

void GymChargeFormPage::validationchack()
{
    if (isSaving() || isUnavailable() || !form()->validate())
        return;
    // Runs the onSaved callbacks, which put this press's entries into gymId_ and chargeText_.
    form()->save();
    if (!gymId_)
        return;
    // Set before send, which may call done before it returns, as the editor does for a row without
    // an id; in the other order the form would stay in its saving state.
    setSaving(true);
    send(*gymId_, chargeText_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewGymChargePage::NewGymChargePage(QWidget *parent)
    : GymChargeFormPage(
        QStringLiteral("New Gym Charge"), QStringLiteral("Save"), std::nullopt, parent)
{
}

void NewGymChargePage::send(
    const QString &gymId, const QString &charge, crud::OutcomeCompletion done)
{
    holder()->newgymcharge(gymId, charge, this, std::move(done));
}

// The base gets row and not row_, which is constructed only after the base.
UpdateGymCharge::UpdateGymCharge(const gymcharge::AllgymCharge &row, QWidget *parent)
    : GymChargeFormPage(QStringLiteral("Update Gym Charge"), QStringLiteral("Update"), row, parent)
    , row_(row)
{
}

void UpdateGymCharge::send(
    const QString &gymId, const QString &charge, crud::OutcomeCompletion done)
{
    // Without an id there is no entry to address; done is still called, because it ends the form's
    // wait.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updategymcharge(*row_.id, gymId, charge, this, std::move(done));
}
