#include "parking/parkingchoices.h"

#include "parking/parkingprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/ownchoice.h"

namespace {

QStringList roomItems(const ParkingProvider &holder)
{
    QStringList items;
    if (holder.parkingInfo()) {
        for (const lookupentry::Room &room : holder.parkingInfo()->rooms)
            items.append(itemNameText(room.number));
    }
    return items;
}

QStringList categoryItems(const ParkingProvider &holder)
{
    QStringList items;
    if (holder.parkingInfo()) {
        for (const lookupentry::Named &category : holder.parkingInfo()->categories)
            items.append(itemNameText(category.name));
    }
    return items;
}

QStringList typeItems(const ParkingProvider &holder)
{
    QStringList items;
    for (const auto &type : holder.chargeTypes())
        items.append(itemNameText(type.type));
    return items;
}

bool isChosen(const std::optional<QString> &choice)
{
    return choice && !choice->isEmpty();
}

DropdownTextFrom *choiceField(const char *name, const std::optional<QString> &start,
    ChoiceValidator validator)
{
    DropdownTextFrom::Options o;
    o.name = QString::fromLatin1(name);
    o.selectedItem = start;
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
    room_ = choiceField("Room", start.room, [this](const std::optional<QString> &choice) {
        if (isChosen(choice) && !roomId())
            return std::optional<QString>(QStringLiteral("Select Room"));
        return std::optional<QString>();
    });
    category_ = choiceField("Category", start.category, [this](const std::optional<QString> &) {
        if (!categoryId())
            return std::optional<QString>(QStringLiteral("Select Category"));
        return std::optional<QString>();
    });
    type_ = choiceField("Type", start.type, [this](const std::optional<QString> &) {
        if (!chargeId())
            return std::optional<QString>(QStringLiteral("Select Type"));
        return std::optional<QString>();
    });
    refresh();
}

void ParkingChoices::refresh()
{
    room_->setItems(roomItems(*holder_));
    category_->setItems(categoryItems(*holder_));
    type_->setItems(typeItems(*holder_));
}

std::optional<QString> ParkingChoices::roomId() const
{
    const QList<lookupentry::Room> none;
    return idOfOwnChoice(*room_, start_.roomId,
        holder_->parkingInfo() ? holder_->parkingInfo()->rooms : none,
        &lookupentry::numberOf);
}

std::optional<QString> ParkingChoices::categoryId() const
{
    const QList<lookupentry::Named> none;
    return idOfOwnChoice(*category_, start_.categoryId,
        holder_->parkingInfo() ? holder_->parkingInfo()->categories : none,
        &lookupentry::nameOf);
}

std::optional<QString> ParkingChoices::chargeId() const
{
    return idOfOwnChoice(*type_, start_.chargeId, holder_->chargeTypes(),
        [](const allparkingchargetype::Parkingallchargetype &t) -> const std::optional<QString> & {
            return t.type;
        });
}

std::optional<ParkingChoices::Ids> ParkingChoices::ids() const
{
    const std::optional<QString> category = categoryId();
    const std::optional<QString> charge = chargeId();
    if (!category || !charge)
        return std::nullopt;
    return Ids {*category, *charge, roomId().value_or(QString())};
}
