/*
 * Connects the shared discount form to its holder: the constructor subscribes, starts the look-up
 * and draws the current state, and a save click validates before sending.
 */
#include "rooms/newroomdiscountpage.h"

#include "rooms/roomdiscountprovider.h"

NewRoomDiscountPage::NewRoomDiscountPage(QWidget *parent)
    : RoomDiscountFormPage({.title = QStringLiteral("Room Discount"),
                               .buttonText = QStringLiteral("Save"),
                               .spinnerHidesTitle = true},
        {}, parent)
{
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewRoomDiscountPage::validationchack);
    listen(holder(), this, [this] { refresh(false); });
    // (The continuation tells the page what the look-up left out: crud::guarded.)
    holder()->getroomdiscount(crud::guarded(this, [](bool) {}));
    refresh(false);
}

void NewRoomDiscountPage::validationchack()
{
    if (isSaving() || !validateAndSave())
        return;
    // Raised before the request goes out, so a second click stops at isSaving() above; the
    // completion lowers it on success and failure alike.
    setSaving(true);
    holder()->newroomdiscount(this, *discountId(), *roomId(), *startDate(), *endDate(),
        crud::guarded(this, [this](bool) { setSaving(false); }));
}
