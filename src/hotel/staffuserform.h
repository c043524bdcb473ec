#pragma once

// The pieces that the new-user and the user edit forms share: their labelled fields, the
// permission chips and the photo box.

#include "hotel/records/allpermission.h"
#include "ui/multiselectchipfield.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PhotoBlock;
class TextFromPage;
class QWidget;

namespace staffuserform {

// Stands in place of the chips when the permission catalogue never loaded.
inline const QString catalogueUnavailable = QStringLiteral("Permissions could not be loaded");

// A required labelled text field whose hint is its label; when empty it shows `message` under
// it. Saving the form stores its text in `target`.
TextFromPage *textField(const QString &label, const QString &message, QString *target,
    const QString &initialValue = QString(), bool obscure = false);

// One chip per catalogue entry, in catalogue order, labelled with the permission's name ("null"
// when it has none). An entry without an id is left out: nothing could be sent for it; the form
// page around `field` counts it (offeredEntries).
QList<MultiSelectChipField::Chip> permissionChips(
    const QList<hotelpermission::Allpermission> &catalogue, MultiSelectChipField *field);

// The chip field "Permission" over `catalogue`, then the `held` chips whose ids the catalogue does
// not list (a user's own permissions, which a save must not drop unseen); a catalogue that never
// loaded shows catalogueUnavailable instead. Keeps the chosen chips when the chips are the same.
void showCatalogue(MultiSelectChipField *field,
    const std::optional<QList<hotelpermission::Allpermission>> &catalogue,
    const QList<MultiSelectChipField::Chip> &held = {});

// The photo box "User Photo": framed, its "Choose File" runs `pick`, `fileName` beside it.
PhotoBlock *photoBox(QWidget *page, std::function<void()> pick, const QString &fileName);

} // namespace staffuserform
