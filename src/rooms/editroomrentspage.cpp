#include "rooms/editroomrentspage.h"

#include "core/registry.h"
#include "rooms/allroomrent.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"

const QString EditRoomrentsPage::updatedText = QStringLiteral("Room Rent Update Successfull");
const QString EditRoomrentsPage::notUpdatedText = QStringLiteral("Room Rent Update Unsuccessfull");
const QString EditRoomrentsPage::unavailableText
    = QStringLiteral("This room rent could not be loaded.");

EditRoomrentsPage::EditRoomrentsPage(qint64 id, QWidget *parent)
    : RoomrentFormPage({.title = QStringLiteral("Update Room Rents"),
                           .backArrow = true,
                           .buttonText = QStringLiteral("Update"),
                           .spinnerHidesTitle = true},
        parent)
    , id_(id)
    , holder_(Registry::instance().get<Allroomrent>())
{
    connect(this, &FormPage::saveClicked, this, &EditRoomrentsPage::validationchack);
    listen(holder_, this, [this] { refresh(); });
    // The holder's busy flag is shared with any earlier visit whose chain may still run; the page
    // also waits for its own rent, so it never builds its form from a state that has not seen it.
    holder_->getroomrentbyid(id_, crud::guarded(this, [this](bool) {
        rentLoaded_ = true;
        refresh();
    }));
    refresh();
}

void EditRoomrentsPage::refresh()
{
    const bool loading = holder_->busy() || !rentLoaded_;
    // Only the rent this page's own load brought fills the form; without it there is nothing to
    // edit, whatever an earlier visit left.
    if (!loading && !hasFields()) {
        if (const singleroomrents::SingleRoomrents *rent = holder_->rentFor(id_)) {
            Start start;
            start.room = rent->number.value_or(QString());
            start.roomId = rent->roomId;
            start.type = rent->type.value_or(QString());
            start.rent = rent->rent.value_or(QString());
            addFields(start);
        }
    }
    setLoading(loading);
    QString failure;
    if (!loading && !hasFields())
        failure = unavailableText;
    else if (!loading && holder_->lookupsFailed())
        // The rent's own record came, but this load of a list its drop-downs need did not: the
        // list an earlier visit loaded is not offered in its place.
        failure = lookupFailureText();
    setUnavailable(failure);
    setItems(roomEntries(holder_->rooms()), typeEntries(holder_->rentTypes()));
    setSaving(holder_->updateBusy());
}

void EditRoomrentsPage::validationchack()
{
    if (!hasFields() || isSaving() || holder_->updateBusy() || isUnavailable()
        || !form()->validate())
        return;
    // An untouched "Room" gives the rent's own room id; a picked one, the id of the room picked.
    form()->save();
    setSaving(true);
    holder_->updateroomrents(id_, rent(), rateType(), roomId(),
        {.succeeded = updatedText, .refused = notUpdatedText, .page = this},
        crud::guarded(this, [this](crud::Ended ended) {
            // What follows a success follows an outcome that is not known too.
            if (ended.mayBeStored())
                refreshdata();
            setSaving(false);
        }));
}

void EditRoomrentsPage::refreshdata()
{
    holder_->getallroomrents();
}

void EditRoomrentsPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
