#include "rooms/newroomrentspage.h"

#include "core/registry.h"
#include "rooms/newroomrentprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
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

    // Side by side: whichever ends first shows the form, the other fills its list in later. Once
    // both have ended, a list this page's own load could not bring stops the form: it says so
    // instead of offering an empty drop-down, or the list an earlier visit loaded.
    const auto ended = [this](bool *loaded) {
        return crud::guarded(this, [this, loaded](bool ok) {
            *loaded = ok;
            if (--lookupsPending_ > 0)
                return;
            setUnavailable(typesLoaded_ && roomsLoaded_ ? QString() : lookupFailureText());
        });
    };
    lookupsPending_ = 2;
    holder_->roomrenttype(ended(&typesLoaded_));
    holder_->getallroomid(ended(&roomsLoaded_));
    refresh();
}

void NewRoomrentsPage::refresh()
{
    setLoading(holder_->busy());
    setItems(roomEntries(holder_->rooms()), typeEntries(holder_->rentTypes()));
    setSaving(holder_->createBusy());
}

void NewRoomrentsPage::validationchack()
{
    if (isSaving() || holder_->createBusy() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    holder_->newroomrents(rent(), rateType(), roomId(),
        {.succeeded = QStringLiteral("Room Rent Created Successfull"),
            .refused = QStringLiteral("Room Rent Created Unsuccessfull"),
            .page = this},
        crud::guarded(this, [this](bool) { setSaving(false); }));
}

void NewRoomrentsPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
