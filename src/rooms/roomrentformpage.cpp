#include "rooms/roomrentformpage.h"

#include "core/console.h"
#include "ui/dropdowntextfrom.h"
#include "ui/ownchoice.h"
#include "ui/textfrompage.h"

RoomrentFormPage::RoomrentFormPage(
    const Options &options, std::function<QList<allrooms::Allrooms>()> rooms, QWidget *parent)
    : FormPage(options, parent)
    , rooms_(std::move(rooms))
{
}

void RoomrentFormPage::scanRooms(const QList<allrooms::Allrooms> &rooms,
    const std::optional<QString> &choice, std::optional<QString> *roomId)
{
    bool matched = false;
    for (const allrooms::Allrooms &room : rooms) {
        if (choice && room.number == choice) {
            *roomId = room.id ? std::optional<QString>(QString::number(*room.id)) : std::nullopt;
            matched = true;
        }
    }
    // One line per scan, not one per room: a pick or a save in a hotel of many rooms would
    // otherwise flood the console.
    if (matched)
        console() << roomId->value_or(QStringLiteral("no id"));
    else if (!rooms.isEmpty())
        console() << "not match";
}

QStringList RoomrentFormPage::roomItems(const QList<allrooms::Allrooms> &rooms)
{
    QStringList items;
    for (const allrooms::Allrooms &room : rooms) {
        if (room.number)
            items.append(*room.number);
    }
    return items;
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
    room.onChanged = [this](const std::optional<QString> &choice) { chooseRoom(choice); };
    room.onSaved = room.onChanged;
    ownRoom_ = start.roomId;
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

void RoomrentFormPage::setItems(const QStringList &rooms, const QStringList &types)
{
    if (!hasFields())
        return;
    roomField_->setItems(rooms);
    typeField_->setItems(types);
}

void RoomrentFormPage::chooseRoom(const std::optional<QString> &choice)
{
    if (ownRoom_ && showsOwnChoice(*roomField_)) {
        roomId_ = QString::number(*ownRoom_);
        return;
    }
    scanRooms(rooms_ ? rooms_() : QList<allrooms::Allrooms> {}, choice, &roomId_);
}

void RoomrentFormPage::chooseType(const std::optional<QString> &choice)
{
    // The empty text is a choice like any other (a rate type named "", the update form of a rent
    // without a type) and goes as ""; only no choice at all goes as null.
    rateType_ = choice;
}
