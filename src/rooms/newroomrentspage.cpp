#include "rooms/newroomrentspage.h"

#include "core/registry.h"
#include "rooms/newroomrentprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"

NewRoomrentsPage::NewRoomrentsPage(QWidget *parent)
    : RoomrentFormPage({.title = QStringLiteral("New Room Rents"),
                           .buttonText = QStringLiteral("Save"),
                           .spinnerHidesTitle = true},
        parent)
    , holder_(Registry::instance().get<NewRoomrentProvider>())
{
    addFields({});
    connect(this, &FormPage::saveClicked, this, &NewRoomrentsPage::validationchack);
    listen(holder_, this, [this] { refresh(); });

    // Side by side: whichever ends first shows the form, the other fills its list in later.
    holder_->roomrenttype();
    holder_->getallroomid();
    refresh();
}

void NewRoomrentsPage::refresh()
{
    setLoading(holder_->busy());
    setItems(roomEntries(holder_->rooms()), holder_->typeNames());
    setSaving(holder_->createBusy());
}

void NewRoomrentsPage::validationchack()
{
    if (isSaving() || holder_->createBusy() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    holder_->newroomrents(rent(), rateType(), roomId(), crud::guarded(this, [this](bool ok) {
        showPlainNotification(ok ? QStringLiteral("Room Rent Created Successfull")
                                 : QStringLiteral("Room Rent Created Unsuccessfull"));
        setSaving(false);
    }));
}

void NewRoomrentsPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
