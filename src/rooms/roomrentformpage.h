#pragma once

#include "rooms/allrooms.h"
#include "rooms/roomrenttype.h"
#include "ui/formpage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DropdownTextFrom;
struct DropdownEntries;
class TextFromPage;

// What the new-rent and the rent update forms share: one row of three equal fields ("Room",
// "Type", "Rent") and the page's chosen values. The room sent is the one "Room" names: the rent's
// own room while the update form's "Room" is untouched (another room of the same number never
// takes its place), else the room picked (of two rooms of one number, the one picked).
class RoomrentFormPage : public FormPage {
    Q_OBJECT
public:
    // The values the form starts with (the update form's loaded rent).
    struct Start {
        std::optional<QString> room;
        std::optional<qint64> roomId; // the rent's own room, sent while "Room" is untouched
        std::optional<QString> type;
        QString rent;
    };

    DropdownTextFrom *roomField() const { return roomField_; }
    DropdownTextFrom *typeField() const { return typeField_; }
    TextFromPage *rentField() const { return rentField_; }

    // The page's chosen values: the room's id as decimal text, the rate type's name (nothing for
    // no choice; the empty text is a choice), the rent as typed.
    const std::optional<QString> &roomId() const { return roomId_; }
    const std::optional<QString> &rateType() const { return rateType_; }
    const QString &rent() const { return rent_; }

    // The entries of the "Room" drop-down: each room's number in list order. A room without a
    // number cannot be told from the others and is left out.
    static DropdownEntries roomEntries(const QList<allrooms::Allrooms> &rooms);
    // The entries of the "Type" drop-down: each rate type's name in list order (a type is named
    // by its name alone). A type without a name is left out, and counted.
    static DropdownEntries typeEntries(const QList<::roomrenttype::RoomRenttype> &types);
    // The line the form shows instead of itself when its rooms or rate types could not be loaded.
    static QString lookupFailureText();

protected:
    explicit RoomrentFormPage(const Options &options, QWidget *parent = nullptr);

    // Adds the row of fields and, below it, the save button.
    void addFields(const Start &start);
    bool hasFields() const { return roomField_ != nullptr; }
    // New drop-down items after a load; the choices stay.
    void setItems(const DropdownEntries &rooms, const DropdownEntries &types);

private:
    void chooseRoom(const std::optional<QString> &choice);
    void chooseType(const std::optional<QString> &choice);

    std::optional<QString> roomId_;
    std::optional<QString> rateType_;
    QString rent_;
    DropdownTextFrom *roomField_ = nullptr;
    DropdownTextFrom *typeField_ = nullptr;
    TextFromPage *rentField_ = nullptr;
};
