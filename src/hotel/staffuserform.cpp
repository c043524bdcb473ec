/*
 * Builds the widgets shared by the staff-user forms and keeps the permission chips in step with
 * the catalogue. showCatalogue makes its chips through permissionChips and can run again on each
 * refresh. Typed text reaches the caller's variables only when the form is saved.
 */
#include "hotel/staffuserform.h"

#include "ui/dropdowntextfrom.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

#include <algorithm>

namespace staffuserform {

TextFromPage *textField(const QString &label, const QString &message, QString *target,
    const QString &initialValue, bool obscure)
{
    TextFromPage::Options options;
    options.name = label;
    options.hinttext = label;
    options.initialValue = initialValue;
    options.obscureText = obscure;
    options.validator = [message](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    };
    // The raw pointer is written at save time, so `target` must outlive the field.
    options.onSaved = [target](const QString &text) { *target = text; };
    auto *field = new TextFromPage(options);
    field->setShowsErrorText(true);
    return field;
}

QList<MultiSelectChipField::Chip> permissionChips(
    const QList<hotelpermission::Allpermission> &catalogue, MultiSelectChipField *field)
{
    QList<MultiSelectChipField::Chip> chips;
    // offeredEntries leaves out entries without an id; *p.id below relies on that.
    for (const hotelpermission::Allpermission &p :
        offeredEntries(catalogue, &hotelpermission::Allpermission::name, field))
        chips.append({itemNameText(p.name), *p.id});
    return chips;
}

void showCatalogue(MultiSelectChipField *field,
    const std::optional<QList<hotelpermission::Allpermission>> &catalogue,
    const QList<MultiSelectChipField::Chip> &held)
{
    if (!catalogue) {
        field->setUnavailable(catalogueUnavailable);
        return;
    }
    field->setUnavailable(QString());
    QList<MultiSelectChipField::Chip> chips = permissionChips(*catalogue, field);
    for (const MultiSelectChipField::Chip &chip : held) {
        // Matched by id, not by label: catalogue ids 1, 2 with held ids 2, 5 give chips 1, 2, 5.
        const bool listed = std::any_of(chips.cbegin(), chips.cend(),
            [&chip](const MultiSelectChipField::Chip &c) { return c.value == chip.value; });
        if (!listed)
            chips.append(chip);
    }
    // Equal chips are not set again, so a refresh leaves the current selection alone.
    if (chips != field->chips())
        field->setChips(chips);
}

PhotoBlock *photoBox(QWidget *page, std::function<void()> pick, const QString &fileName)
{
    auto *box = new PhotoBlock(QStringLiteral("User Photo"), PhotoBlock::Frame::Framed);
    box->setText(fileName);
    // With `page` as the context object, the connection ends when the page does.
    QObject::connect(box, &PhotoBlock::chooseClicked, page, std::move(pick));
    return box;
}

} // namespace staffuserform
