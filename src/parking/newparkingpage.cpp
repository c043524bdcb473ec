/*
 * Shows the form for a new parking and sends what was entered. The page starts the holder's
 * look-up chain when it is built and redraws whenever the holder notifies. Saving runs the
 * validators first, then lets the text fields write into texts_, adds the ids from the drop-downs
 * and passes the whole to newparking.
 */
#include "parking/newparkingpage.h"

#include "core/registry.h"
#include "parking/parkingchoices.h"
#include "parking/parkingfields.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"

NewParkingPage::NewParkingPage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("New Parking"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<ParkingProvider>())
    , choices_(new ParkingChoices(holder_, {}, this))
{
    vehicle_ = requiredParkingText(QStringLiteral("Vehicle"), QStringLiteral("Enter Vehicle"),
        [this](const QString &text) { texts_.vehicle = text; });
    registration_ = requiredParkingText(QStringLiteral("Registration Number"),
        QStringLiteral("Enter Registration Number"),
        [this](const QString &text) { texts_.registrationNumber = text; });
    remark_ = requiredParkingText(QStringLiteral("Remark"), QStringLiteral("Enter Remark"),
        [this](const QString &text) { texts_.remark = text; });

    addRow({choices_->room(), choices_->category(), choices_->type()});
    addRow({vehicle_, registration_, remark_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewParkingPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    holder_->getparkinginfo(crud::guarded(this, [this](crud::Outcome) {
        loaded_ = true;
        setUnavailable(parkingLookupFailure(*holder_));
        // The holder notifies before it runs this completion, so that earlier refresh still saw
        // loaded_ as false; this call is what ends the spinner.
        refresh();
    }));
    refresh();
}

void NewParkingPage::refresh()
{
    // The busy flag is shared by the holder's users: another form's chain may clear it while this
    // page still waits, which is why loaded_ is tested too.
    setLoading(!loaded_ || holder_->isBusy());
    choices_->refresh();
}

void NewParkingPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Fills the three texts through the callbacks given in the constructor, so it must come before
    // newparking.
    form()->save();
    const std::optional<ParkingChoices::Ids> ids = choices_->ids();
    if (!ids)
        return;
    texts_.categoryId = ids->category;
    texts_.chargeId = ids->charge;
    texts_.roomId = ids->room;
    setSaving(true);
    holder_->newparking(
        this, texts_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}
