/*
 * Loads the discounts on opening, then sends each valid new period, following the shared
 * provider's notifications for its spinner and saving state.
 */
#include "hotel/newdiscountpage.h"

#include "core/changenotifier.h"
#include "hotel/discountprovider.h"

NewDiscountPage::NewDiscountPage(QWidget *parent)
    : HotelDiscountFormPage({.title = QStringLiteral("New Discount"),
                                .buttonText = QStringLiteral("Save"),
                                .spinnerHidesTitle = true},
        {}, parent)
{
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewDiscountPage::validationchack);
    listen(holder(), this, [this] {
        refresh(opening_);
        setSaving(holder()->busy());
    });
    holder()->getalldiscount(crud::guarded(this, [this](bool) {
        // Cleared whether or not the load succeeded, so later notifications, such as those of a
        // save, no longer count as opening.
        opening_ = false;
        refresh(false);
    }));
    refresh(opening_);
}

void NewDiscountPage::validationchack()
{
    if (isSaving() || !validateAndSave())
        return;
    setSaving(true);
    // The three values are dereferenced unchecked, so this must stay behind validateAndSave().
    holder()->newhoteldiscount(*discountId(), *startDate(), *endDate(), this,
        crud::guarded(this, [this](bool) { setSaving(holder()->busy()); }));
}
