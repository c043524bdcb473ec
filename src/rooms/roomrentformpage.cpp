#include "rooms/roomrentformpage.h"

#include "core/console.h"
#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"

RoomrentFormPage::RoomrentFormPage(const Options &options, QWidget *parent)
    : FormPage(options, parent)
{
}

DropdownEntries RoomrentFormPage::roomEntries(const QList<allrooms::Allrooms> &rooms)
{
    return dropdownEntries(rooms, &allrooms::Allrooms::number);
}

DropdownEntries RoomrentFormPage::typeEntries(const QList<::roomrenttype::RoomRenttype> &types)
{
    return textEntries(types, &::roomrenttype::RoomRenttype::name);
}

QString RoomrentFormPage::lookupFailureText()
{
    return QStringLiteral("The rooms and rate types could not be loaded.");
}

void RoomrentFormPage::addFields(const Start &start)
{
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Select Room");
    room.selectedItem = start.room;
    // An untouched "Room" keeps the rent's own room: another room of the same number never takes
    // its place.
    room.selectedId = idText(start.roomId);
    room.onChanged = [this](const std::optional<QString> &choice) { chooseRoom(choice); };
    room.onSaved = room.onChanged;
    roomField_ = new DropdownTextFrom(room);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Type");
    type.hinttext = QStringLiteral("Select Type");
    type.selectedItem = start.type;
    type.onChanged = [this](const std::optional<QString> &choice) { chooseType(choice); };
    type.onSaved = type.onChanged;
    typeField_ = new DropdownTextFrom(type);

    TextFromPage::Options rent;
    rent.name = QStringLiteral("Rent");
    rent.hinttext = QStringLiteral("Rent");
    rent.initialValue = start.rent;
    rent.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Rent");
        return std::nullopt;
    };
    rent.onSaved = [this](const QString &text) { rent_ = text; };
    rentField_ = new TextFromPage(rent);

    addRow({roomField_, typeField_, rentField_});
    addSaveButton();
}

void RoomrentFormPage::setItems(const DropdownEntries &rooms, const DropdownEntries &types)
{
    if (!hasFields())
        return;
    roomField_->setEntries(rooms);
    typeField_->setEntries(types);
}

void RoomrentFormPage::chooseRoom(const std::optional<QString> &choice)
{
    // One console line per pick or save, not one per room: the id found, "no id" for a room
    // listed without one (that room was chosen, not an earlier one), "not match" otherwise (the
    // id found before stays).
    if (const std::optional<QString> id = roomField_->currentId()) {
        roomId_ = id;
        console() << *id;
    } else if (choice && roomField_->options().items.contains(*choice)) {
        roomId_.reset();
        console() << "no id";
    } else {
        console() << "not match";
    }
}

void RoomrentFormPage::chooseType(const std::optional<QString> &choice)
{
    // The empty text is a choice like any other (a rate type named "", the update form of a rent
    // without a type) and goes as ""; only no choice at all goes as null.
    rateType_ = choice;
}
