/*
 * Runs the form that updates one room facility. The constructor builds the drop-downs and starts
 * the load; from then on refresh() derives everything shown from the shared holder, both on the
 * holder's notifications and when the page's own load ends. Saving goes through the form:
 * validation first, then the onSaved callbacks fill the page's ids and charge, and only then is
 * the update sent.
 */
#include "rooms/updateroomfacilitypage.h"

#include "core/console.h"
#include "core/registry.h"
#include "rooms/roomfacilityprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/spinner.h"

#include <QLabel>

UpdateroomfacilityPage::UpdateroomfacilityPage(
    const allroomfacility::Allrommfacility &row, QWidget *parent)
    : FormPage({.title = QStringLiteral("Update Room Facility"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Update"),
                   .spinnerHidesTitle = true},
        parent)
    , row_(row)
    , holder_(Registry::instance().get<RoomFacilityprovider>())
{
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = room.name;
    room.selectedItem = row.number.value_or(QString());
    // The chosen text is ignored: what counts is whether it stands for an entry with an id. The
    // lambda reads roomField_ when it runs, so it can be set up before the field exists.
    room.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!roomField_->currentId())
            return QStringLiteral("Select Room");
        return std::nullopt;
    };
    room.onSaved = [this](const std::optional<QString> &) {
        // Without an id the one saved earlier stays, so validation has to come before saving.
        if (const auto id = roomField_->currentId())
            roomId_ = id;
    };
    roomField_ = new DropdownTextFrom(room);

    DropdownTextFrom::Options facility;
    facility.name = QStringLiteral("Facility");
    facility.hinttext = facility.name;
    facility.selectedItem = row.facility;
    facility.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!facilityField_->currentId())
            return QStringLiteral("Select Facility");
        return std::nullopt;
    };
    facility.onSaved = [this](const std::optional<QString> &) {
        if (const auto id = facilityField_->currentId())
            facilityId_ = id;
    };
    facilityField_ = new DropdownTextFrom(facility);

    DropdownTextFrom::Options charge;
    charge.name = QStringLiteral("Charge Type");
    charge.hinttext = charge.name;
    charge.items = {QStringLiteral("Yes"), QStringLiteral("No")};
    charge.selectedItem = row.charge;
    // The charge has no id and is sent as its text, so an empty text counts as no choice.
    charge.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!choice || choice->isEmpty())
            return QStringLiteral("Select Charge Type");
        return std::nullopt;
    };
    charge.onSaved = [this](const std::optional<QString> &choice) { charge_ = choice; };
    chargeField_ = new DropdownTextFrom(charge);

    for (DropdownTextFrom *field : {roomField_, facilityField_, chargeField_})
        field->setShowsErrorText(true);
    addRow({roomField_, facilityField_, chargeField_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &UpdateroomfacilityPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    if (row_.id) {
        // The result flag is ignored because refresh() judges success by whether the holder has
        // the record.
        holder_->geteditroomfacility(*row_.id, crud::guarded(this, [this](bool) {
            loaded_ = true;
            refresh();
        }));
    } else {
        // The list opens this page only for rows with an id.
        console() << "this room facility has no id to load";
        // Nothing will be loaded, so the wait ends here; otherwise the spinner would never go
        // away.
        loaded_ = true;
    }
    // Shows the spinner, or for a row without an id the failure line, without waiting for a
    // notification.
    refresh();
}

QLabel *UpdateroomfacilityPage::failureMessage() const
{
    return isUnavailable() ? unavailableLabel() : nullptr;
}

void UpdateroomfacilityPage::refresh()
{
    // Until this page's own loads have ended the spinner stays, even when another page's load
    // cleared the holder's flag in the meantime.
    setLoading(holder_->busy() || !loaded_);
    setSaving(holder_->saveBusy());

    const auto &lookup = holder_->lookup();
    // The pointer belongs to the holder and is fetched afresh on each refresh, never kept.
    const editroomfacility::EditRoomFacility *loaded
        = row_.id ? holder_->roomFacilityFor(*row_.id) : nullptr;

    // The missing record is reported before the missing rooms, and neither while loading. An empty
    // text means no failure.
    QString failure;
    if (!isLoading()) {
        if (!loaded)
            failure = QStringLiteral("This room facility could not be loaded.");
        else if (!holder_->lookupLoaded()) // an earlier visit's look-up may be out of date
            failure = QStringLiteral("The rooms could not be loaded.");
    }
    setUnavailable(failure);

    // The rooms come from the look-up and the facilities from the loaded record, so either list
    // can be empty while the other is filled.
    roomField_->setEntries(lookup
            ? dropdownEntries(lookup->rooms, &lookupentry::numberOf, QString())
            : DropdownEntries());
    facilityField_->setEntries(loaded
            ? dropdownEntries(loaded->facility, &lookupentry::nameOf, QString())
            : DropdownEntries());
    // The row names its room and facility by text only; the loaded room facility names them by
    // id, which the untouched drop-downs send (never another entry of that text), shown by the
    // texts the entries have now.
    if (loaded) {
        roomField_->setSelectedId(idText(loaded->roomFacility.roomId));
        facilityField_->setSelectedId(idText(loaded->roomFacility.facilityId));
    }
}

void UpdateroomfacilityPage::validationchack()
{
    // The holder is shared, so a save started elsewhere through it also blocks this one. A failure
    // line on show blocks it too, since the form then lacks its record or a current list of rooms.
    if (holder_->saveBusy() || isLoading() || failureMessage() || !row_.id)
        return;
    const bool valid = form()->validate();
    if (!valid)
        return;
    form()->save();
    // All three are dereferenced below, so a value that no callback has filled ends the save here.
    if (!roomId_ || !facilityId_ || !charge_)
        return;
    // Facility id and room id are both texts, so swapping them would still compile: the order is
    // facility, row, room. The list is reloaded whether or not the update succeeded.
    holder_->updateroomfacility(*charge_, this, *facilityId_, *row_.id, *roomId_,
        crud::guarded(this, [this](bool) { refreshdata(); }));
    setSaving(holder_->saveBusy());
}

void UpdateroomfacilityPage::refreshdata()
{
    holder_->getallroomfacility();
}

void UpdateroomfacilityPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
