#include "hotel/updateuserpage.h"

#include "core/console.h"
#include "core/registry.h"
#include "hotel/allusersprovider.h"
#include "hotel/staffuserform.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

using staffuserform::textField;

const QString UpdateUserpage::unavailableText = QStringLiteral("This user could not be loaded.");

UpdateUserpage::UpdateUserpage(qint64 userId, QWidget *parent)
    : FormPage({.title = QStringLiteral("User Update"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Update")},
        parent)
    , userId_(userId)
    , users_(Registry::instance().get<AllusersProvider>())
{
    // A photo picked while another user was edited never goes with this one.
    users_->droppickedphoto();
    connect(this, &FormPage::saveClicked, this, &UpdateUserpage::validationchack);
    listen(users_, this, [this] { refresh(); });

    setLoading(true);
    users_->getsingleuser(userId_, crud::guarded(this, [this](bool) {
        loaded_ = true;
        buildForm();
        refresh();
    }));
}

void UpdateUserpage::buildForm()
{
    if (built_)
        return;
    // Without this user's own record there is nothing to edit: an empty form would send the
    // typed values without the user's permissions, and another user's record is not this one.
    // The holder keeps only what this page's own fetch brought, never a copy an earlier visit
    // fetched: sent back, that would undo whatever was changed since.
    const user::User *fetched = users_->userFor(userId_);
    if (!fetched) {
        setUnavailable(unavailableText);
        return;
    }
    built_ = true;
    const user::UserClass &u = fetched->user;
    addRow({textField(QStringLiteral("Name"), QStringLiteral("Enter your name"), &name_,
                u.name.value_or(QString())),
        textField(QStringLiteral("Email Address"), QStringLiteral("Enter your email address"),
            &email_, u.email.value_or(QString())),
        textField(QStringLiteral("Phone"), QStringLiteral("Enter your phone"), &phone_,
            u.phone.value_or(QString()))});
    addRow({textField(QStringLiteral("Address"), QStringLiteral("Enter your Address"), &address_,
        u.address.value_or(QString()))});

    // The user's own permissions, in the user's order, are chosen at first. Those the catalogue
    // does not list get chips of their own (named as the user's record names them), so that an
    // untouched "Update" keeps them and a tap can still remove them.
    for (const user::Permission &p : u.permissions) {
        if (p.id && !chosenIds_.contains(*p.id)) {
            chosenIds_.append(*p.id);
            heldChips_.append({itemNameText(p.name), *p.id});
        }
    }
    chips_ = new MultiSelectChipField(QStringLiteral("Permission"));
    staffuserform::showCatalogue(chips_, users_->permissions(), heldChips_);
    chips_->setSelection(chosenIds_);
    if (!chips_->isUnavailable())
        chosenIds_ = chips_->selection();
    connect(
        chips_, &MultiSelectChipField::reloadClicked, this, [this] { users_->getallparmission(); });
    connect(chips_, &MultiSelectChipField::tapped, this, [this](const QList<qint64> &selection) {
        chosenIds_ = selection;
        console() << chosenIds_;
    });
    addWidget(chips_);

    photo_ = userphoto([this] { users_->userphotopickergallary(this); }, QString());
    addWidget(photo_);
    addSaveButton();
}

PhotoBlock *UpdateUserpage::userphoto(std::function<void()> pick, const QString &fileName)
{
    return staffuserform::photoBox(this, std::move(pick), fileName);
}

void UpdateUserpage::refresh()
{
    setLoading(!loaded_ || users_->busy());
    if (!built_)
        return;
    // A catalogue that arrives later (after an update) shows the chips with what is chosen now.
    const bool wasUnavailable = chips_->isUnavailable();
    staffuserform::showCatalogue(chips_, users_->permissions(), heldChips_);
    if (wasUnavailable && !chips_->isUnavailable()) {
        chips_->setSelection(chosenIds_);
        chosenIds_ = chips_->selection();
    } else if (!chips_->isUnavailable()) {
        chosenIds_ = chips_->selection();
    }
    photo_->setText(users_->pickedPhoto() ? users_->pickedPhoto()->name : QString());
}

void UpdateUserpage::validationchack()
{
    if (isSaving() || !built_ || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    users_->userupdate(address_, email_, userId_, name_, chosenIds_, phone_,
        users_->pickedPhotoPath(),
        {.succeeded = QStringLiteral("User update Successfull"),
            .refused = QStringLiteral("User Update Unsuccessfull"),
            .page = this},
        crud::guarded(this, [this](crud::Ended ended) {
            setSaving(false);
            // What follows a success follows an outcome that is not known too.
            if (ended.mayBeStored())
                refreshdata();
        }));
}

void UpdateUserpage::refreshdata()
{
    AllusersProvider *users = users_;
    users->getalluser([users](bool) { users->getallparmission(); });
}

void UpdateUserpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
