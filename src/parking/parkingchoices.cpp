#include "parking/parkingchoices.h"

#include "parking/parkingprovider.h"
#include "ui/dropdowntextfrom.h"

namespace {

QStringList roomItems(const ParkingProvider &holder)
{
    QStringList items;
    if (holder.parkingInfo()) {
        for (const parkinginfo::Room &room : holder.parkingInfo()->rooms)
            items.append(itemNameText(room.number));
    }
    return items;
}

QStringList categoryItems(const ParkingProvider &holder)
{
    QStringList items;
    if (holder.parkingInfo()) {
        for (const parkinginfo::Bank &category : holder.parkingInfo()->categories)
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

std::optional<QString> roomIdOf(const ParkingProvider &holder, const std::optional<QString> &choice)
{
    if (!holder.parkingInfo())
        return std::nullopt;
    return idOfChoice(
        holder.parkingInfo()->rooms,
        [](const parkinginfo::Room &r) -> const std::optional<QString> & { return r.number; },
        choice);
}

std::optional<QString> categoryIdOf(
    const ParkingProvider &holder, const std::optional<QString> &choice)
{
    if (!holder.parkingInfo())
        return std::nullopt;
    return idOfChoice(
        holder.parkingInfo()->categories,
        [](const parkinginfo::Bank &c) -> const std::optional<QString> & { return c.name; },
        choice);
}

std::optional<QString> chargeIdOf(const ParkingProvider &holder, const std::optional<QString> &choice)
{
    return idOfChoice(
        holder.chargeTypes(),
        [](const allparkingchargetype::Parkingallchargetype &t) -> const std::optional<QString> & {
            return t.type;
        },
        choice);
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
{
    room_ = choiceField("Room", start.room, [this](const std::optional<QString> &choice) {
        if (isChosen(choice) && !roomIdOf(*holder_, choice))
            return std::optional<QString>(QStringLiteral("Select Room"));
        return std::optional<QString>();
    });
    category_ = choiceField("Category", start.category, [this](const std::optional<QString> &choice) {
        if (!categoryIdOf(*holder_, choice))
            return std::optional<QString>(QStringLiteral("Select Category"));
        return std::optional<QString>();
    });
    type_ = choiceField("Type", start.type, [this](const std::optional<QString> &choice) {
        if (!chargeIdOf(*holder_, choice))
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

std::optional<ParkingChoices::Ids> ParkingChoices::ids() const
{
    const std::optional<QString> category = categoryIdOf(*holder_, category_->currentChoice());
    const std::optional<QString> charge = chargeIdOf(*holder_, type_->currentChoice());
    if (!category || !charge)
        return std::nullopt;
    return Ids {*category, *charge,
        roomIdOf(*holder_, room_->currentChoice()).value_or(QString())};
}
