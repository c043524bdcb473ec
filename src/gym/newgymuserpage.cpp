/*
 * Builds the form that registers a booked room for a gym and drives it from the holder's look-up.
 * The constructor listens to the holder before it starts the look-up, so each notification refills
 * the drop-downs through refresh(), while the look-up's own completion decides whether the form
 * can be shown. A press on Save passes the checks in validationchack(), which moves the choices
 * into the two ids and posts them.
 */
#include "gym/newgymuserpage.h"

#include "core/registry.h"
#include "gym/gymrequests.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"

namespace {

const std::optional<QString> &roomNumber(const allbookroom::Allbookroom &room)
{
    return room.number;
}

using allgym::gymName;

// Why the form cannot be shown once its look-up has ended: a list this load did not bring (the
// lists an earlier visit loaded may be out of date); empty when it can.
QString unavailableReason(const GymUserProvider &holder)
{
    // The rooms are tested first: when their load fails the gyms are not asked for, so the rooms
    // are the list to name.
    if (!holder.bookedRoomsLoaded())
        return siderequests::notLoadedText(QStringLiteral("booked rooms"));
    if (!holder.gymsLoaded())
        return siderequests::notLoadedText(QStringLiteral("gyms"));
    return QString();
}

} // namespace

NewGymUserPage::NewGymUserPage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("New Gym User"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<GymUserProvider>())
{
    room_ = gymrequests::recordChoice(QStringLiteral("Room"), QStringLiteral("Selete Room"),
        QStringLiteral("Select Room"), &roomId_);
    gym_ = gymrequests::recordChoice(
        QStringLiteral("Gym"), QStringLiteral("Selete Gym"), QStringLiteral("Select Gym"), &gymId_);
    addRow({room_, gym_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewGymUserPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    holder_->getbookroom(crud::guarded(this, [this](crud::Outcome) {
        // Must be set before refresh(), which keeps the spinner up as long as this is false.
        loaded_ = true;
        setUnavailable(unavailableReason(*holder_));
        refresh();
    }));
    refresh();
}

void NewGymUserPage::refresh()
{
    setLoading(!loaded_ || holder_->isBusy());
    room_->setEntries(dropdownEntries(holder_->bookedRooms(), &roomNumber));
    gym_->setEntries(dropdownEntries(holder_->gyms(), &gymName));
}

void NewGymUserPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    // The ids are optional and are dereferenced below, so both must hold a value after save().
    if (!roomId_ || !gymId_)
        return;
    // Set before the send, so that the completion, whenever it runs, is the one to clear it.
    setSaving(true);
    holder_->newgymuser(
        *gymId_, *roomId_, this, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}
