/*
 * Keeps three drop-downs in step with the holder's look-up lists and turns their choices into ids
 * for a request. The validators and ids() read the same id helpers, so a form that passes
 * validation has a category and a charge to send. The page must call refresh() after the holder
 * changes, as nothing here listens to it.
 */
#include "parking/parkingchoices.h"

#include "parking/parkingprovider.h"
#include "ui/dropdowntextfrom.h"

namespace {

DropdownEntries roomEntries(const ParkingProvider &holder)
{
    // Until a look-up record has been held there is nothing to offer, so the list is empty.
    if (!holder.parkingInfo())
        return {};
    return dropdownEntries(
        holder.parkingInfo()->rooms, &lookupentry::numberOf, QStringLiteral("null"));
}

DropdownEntries categoryEntries(const ParkingProvider &holder)
{
    if (!holder.parkingInfo())
        return {};
    return dropdownEntries(
        holder.parkingInfo()->categories, &lookupentry::nameOf, QStringLiteral("null"));
}

DropdownEntries typeEntries(const ParkingProvider &holder)
{
    return dropdownEntries(holder.chargeTypes(), &allparkingchargetype::Parkingallchargetype::type,
        QStringLiteral("null"));
}

bool isChosen(const std::optional<QString> &choice)
{
    return choice && !choice->isEmpty();
}

// The field is made without a parent; the page that uses it places it in its form.
DropdownTextFrom *choiceField(const char *name, const std::optional<QString> &start,
    const std::optional<QString> &startId, ChoiceValidator validator)
{
    DropdownTextFrom::Options o;
    o.name = QString::fromLatin1(name);
    o.selectedItem = start;
    o.selectedId = startId;
    o.validator = std::move(validator);
    auto *field = new DropdownTextFrom(o);
    field->setShowsErrorText(true);
    return field;
}

} // namespace

ParkingChoices::ParkingChoices(ParkingProvider *holder, const Start &start, QObject *parent)
    : QObject(parent)
    , holder_(holder)
    , start_(start)
{
    // The validator reads room_, which is assigned when choiceField returns, so it must not run
    // while the field is being built.
    room_ = choiceField(
        "Room", start.room, start.roomId, [this](const std::optional<QString> &choice) {
            // A room is optional, so no choice passes. A shown text that yields no id, say "12"
            // naming no entry, is refused rather than sent as no room.
            if (isChosen(choice) && !roomId())
                return std::optional<QString>(QStringLiteral("Select Room"));
            return std::optional<QString>();
        });
    category_ = choiceField(
        "Category", start.category, start.categoryId, [this](const std::optional<QString> &) {
            // Judged by the id and not by the shown text, since the id is what the request
            // carries.
            if (!categoryId())
                return std::optional<QString>(QStringLiteral("Select Category"));
            return std::optional<QString>();
        });
    type_ = choiceField("Type", start.type, start.chargeId, [this](const std::optional<QString> &) {
        if (!chargeId())
            return std::optional<QString>(QStringLiteral("Select Type"));
        return std::optional<QString>();
    });
    // Offers at once what the holder already has from an earlier load.
    refresh();
}

void ParkingChoices::refresh()
{
    room_->setEntries(roomEntries(*holder_));
    category_->setEntries(categoryEntries(*holder_));
    type_->setEntries(typeEntries(*holder_));
}

std::optional<QString> ParkingChoices::roomId() const
{
    return room_->currentId();
}

std::optional<QString> ParkingChoices::categoryId() const
{
    return category_->currentId();
}

std::optional<QString> ParkingChoices::chargeId() const
{
    return type_->currentId();
}

std::optional<ParkingChoices::Ids> ParkingChoices::ids() const
{
    const std::optional<QString> category = categoryId();
    const std::optional<QString> charge = chargeId();
    if (!category || !charge)
        return std::nullopt;
    // With category "2", charge "5" and no room this gives {"2", "5", ""}.
    return Ids {*category, *charge, roomId().value_or(QString())};
}
