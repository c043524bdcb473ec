#include "hotel/editdiscountpage.h"

#include "core/changenotifier.h"
#include "core/isodate.h"
#include "hotel/discountprovider.h"
#include "ui/dropdowntextfrom.h"

const QString EditDiscountPage::unavailableText
    = QStringLiteral("This discount could not be loaded.");

EditDiscountPage::EditDiscountPage(
    const allhoteldiscount::Allhoteldiscount &row, qint64 id, QWidget *parent)
    : HotelDiscountFormPage({.title = QStringLiteral("Update Discount"),
                                .buttonText = QStringLiteral("Update"),
                                .spinnerHidesTitle = true},
        {row.discount.value_or(QString()), isodate::unpadded(row.startDate),
            isodate::unpadded(row.endDate)},
        parent)
    , id_(id)
{
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &EditDiscountPage::validationchack);
    listen(holder(), this, [this] { showState(); });
    // The two loads share the holder's flag: the page waits for both of its own.
    const auto loaded = crud::guarded(this, [this](bool) {
        --pending_;
        showState();
        // Untouched, the discount of the loaded period is sent, never a later one of its text.
        if (const auto *period = isOpening() ? nullptr : holder()->periodFor(id_))
            discountField()->setSelectedId(period->discountId);
    });
    holder()->getalldiscount(loaded);
    holder()->getedithoteldiscount(id_, loaded);
    showState();
}

void EditDiscountPage::showState()
{
    // Without the period this page's own load brought there is nothing to update: its discount
    // id is what an untouched "Discount Type" sends, and a copy of an earlier visit is not it.
    const bool missing = !isOpening() && !holder()->periodFor(id_);
    refresh(isOpening(), missing ? unavailableText : QString());
}

void EditDiscountPage::validationchack()
{
    if (isSaving() || !validateAndSave())
        return;
    setSaving(true);
    holder()->hoteldiscountupdate(
        *discountId(), *startDate(), *endDate(), this, id_, crud::guarded(this, [this](bool) {
            refreshdata();
            setSaving(false);
        }));
}

void EditDiscountPage::refreshdata()
{
    holder()->getallhoteldiscount();
}
