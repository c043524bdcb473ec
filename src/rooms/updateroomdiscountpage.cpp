#include "rooms/updateroomdiscountpage.h"

#include "core/isodate.h"
#include "rooms/roomdiscountprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/pagecontrollerprovider.h"

namespace {

RoomDiscountFormPage::Options formOptions()
{
    return {.title = QStringLiteral("Room Discount"),
        .backArrow = true,
        .buttonText = QStringLiteral("Update")};
}

} // namespace

const QString UpdateRoomDiscountPage::unavailableText
    = QStringLiteral("This room discount could not be loaded.");

UpdateRoomDiscountPage::UpdateRoomDiscountPage(
    qint64 id, const allromdiscount::Allroomdiscount &row, QWidget *parent)
    : RoomDiscountFormPage(formOptions(),
        {row.number.value_or(QString()), row.discount.value_or(QString()),
            isodate::unpadded(row.startDate), isodate::unpadded(row.endDate)},
        parent)
    , id_(id)
    , row_(row)
{
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &UpdateRoomDiscountPage::validationchack);
    listen(holder(), this, [this] { showState(); });

    // The two loads run side by side and share the holder's busy flag, which the first to end
    // clears: the page counts them itself.
    const auto loaded = crud::guarded(this, [this](bool) {
        --openingLoads_;
        showState();
        // Untouched, the room and the discount of the loaded room discount are sent, never a
        // later entry of the same text.
        if (const auto *own = isOpening() ? nullptr : holder()->roomDiscountFor(id_)) {
            roomField()->setSelectedId(idText(own->roomDiscount.roomId));
            discountField()->setSelectedId(idText(own->roomDiscount.discountId));
        }
    });
    holder()->geteditroomdiscount(id_, loaded);
    holder()->getroomdiscount(loaded);
    showState();
}

void UpdateRoomDiscountPage::showState()
{
    // Without the record this page's own load brought there is nothing to update: the ids its
    // untouched drop-downs send are that record's, and a copy of an earlier visit is not it.
    const bool missing = !isOpening() && !holder()->roomDiscountFor(id_);
    refresh(isOpening(), missing ? unavailableText : QString());
}

void UpdateRoomDiscountPage::validationchack()
{
    if (isSaving() || !validateAndSave())
        return;
    setSaving(true);
    holder()->updateroomdiscount(this, id_, *discountId(), *roomId(), *startDate(), *endDate(),
        crud::guarded(this, [this](bool) { setSaving(false); }));
}

void UpdateRoomDiscountPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
