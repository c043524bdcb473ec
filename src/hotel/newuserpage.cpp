/*
 * Builds the form that creates a staff user and keeps it in step with NewuserProvider, which holds
 * the permission catalogue, the busy flag and the picked photo. The constructor lays out the
 * fields, starts listening to the holder and loads the catalogue; a notification then runs
 * refresh(), which copies the holder's state into the chips and the photo box. Saving runs
 * validationchack(), which sends the entries and the chosen permission ids through the holder.
 */
#include "hotel/newuserpage.h"

#include "core/console.h"
#include "core/registry.h"
#include "hotel/newuserprovider.h"
#include "hotel/staffuserform.h"
#include "ui/form.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"

using staffuserform::textField;

NewUserPage::NewUserPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Users"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<NewuserProvider>())
    , chips_(new MultiSelectChipField(QStringLiteral("Permission")))
{
    // A photo picked for an earlier user never goes with this one.
    holder_->droppickedphoto();

    addRow({textField(QStringLiteral("Name"), QStringLiteral("Enter your name"), &name_),
        textField(
            QStringLiteral("Email Address"), QStringLiteral("Enter your email address"), &email_),
        textField(QStringLiteral("Phone"), QStringLiteral("Enter your phone"), &phone_)});
    addRow({textField(QStringLiteral("Password"), QStringLiteral("Enter your password"), &password_,
                QString(), true),
        textField(QStringLiteral("Confirm Password"), QStringLiteral("Enter your Password"),
            &confirmation_, QString(), true)});
    addRow({textField(QStringLiteral("Address"), QStringLiteral("Enter your Address"), &address_)});
    addWidget(chips_);
    photo_ = userphoto([this] { holder_->userphotopickergallary(this); }, QString());
    addWidget(photo_);
    addSaveButton();

    connect(chips_, &MultiSelectChipField::tapped, this, [this](const QList<qint64> &selection) {
        chosenIds_ = selection;
        console() << chosenIds_;
    });
    connect(chips_, &MultiSelectChipField::reloadClicked, this,
        [this] { holder_->getallparmission(crud::guarded(this, [](bool) {})); });
    connect(this, &FormPage::saveClicked, this, &NewUserPage::validationchack);
    // Connected only after chips_ and photo_ exist, because refresh() uses both. The earlier photo
    // was dropped before this point, so that notification does not reach a half-built page.
    listen(holder_, this, [this] { refresh(); });

    // (The continuation tells the page what the look-up left out: crud::guarded.)
    holder_->getallparmission(crud::guarded(this, [](bool) {}));
    refresh();
}

PhotoBlock *NewUserPage::userphoto(std::function<void()> pick, const QString &fileName)
{
    return staffuserform::photoBox(this, std::move(pick), fileName);
}

void NewUserPage::refresh()
{
    setLoading(holder_->busy());
    if (!holder_->busy())
        staffuserform::showCatalogue(chips_, holder_->permissions());
    // Read back after the catalogue is shown, so that the ids sent are those the chip field now
    // holds.
    chosenIds_ = chips_->selection();
    photo_->setText(holder_->pickedPhoto() ? holder_->pickedPhoto()->name : QString());
}

void NewUserPage::validationchack()
{
    // The saving check keeps a second click from sending the same user again while a create is
    // running.
    if (isSaving() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    // Seven of the arguments are QString, so a swapped pair would still compile: the address and
    // the confirmation come first, the password and the phone after the ids.
    holder_->creatednewuser(address_, confirmation_, this, email_, name_, chosenIds_, password_,
        phone_, holder_->pickedPhotoPath(),
        crud::guarded(this, [this](bool) { setSaving(false); }));
}
