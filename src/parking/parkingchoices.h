#pragma once

#include <QObject>
#include <QString>

#include <optional>

class DropdownTextFrom;
class ParkingProvider;

// The three look-up drop-downs of both parking forms: "Room" (the look-up record's rooms by
// number), "Category" (its vehicle categories by name) and "Type" (the charge types by their
// text), with the items the holder holds now.
//
// On the update form a drop-down that still shows the parking's own choice sends the parking's
// own id, even when its room is no longer listed or another entry shares its text; a pick sends
// the id of the entry picked (DropdownTextFrom::currentId).
// A category and a type must name an entry ("Select Category", "Select Type" under the box); a
// room may be left out (it then travels as ""). Nothing is preselected on a new form.
class ParkingChoices : public QObject {
    Q_OBJECT
public:
    // What the drop-downs show at first, and the ids of the parking they show (none on a new
    // form).
    struct Start {
        std::optional<QString> room;
        std::optional<QString> category;
        std::optional<QString> type;
        std::optional<QString> roomId;
        std::optional<QString> categoryId;
        std::optional<QString> chargeId;
    };

    ParkingChoices(ParkingProvider *holder, const Start &start, QObject *parent = nullptr);

    DropdownTextFrom *room() const { return room_; }
    DropdownTextFrom *category() const { return category_; }
    DropdownTextFrom *type() const { return type_; }

    // Offers the holder's current lists (a pick made before stays shown).
    void refresh();

    // The ids the current choices name, as decimal texts: the room's is "" when no room is
    // chosen. Nothing while the category or the type names no entry.
    struct Ids {
        QString category;
        QString charge;
        QString room;
    };
    std::optional<Ids> ids() const;

private:
    std::optional<QString> roomId() const;
    std::optional<QString> categoryId() const;
    std::optional<QString> chargeId() const;

    ParkingProvider *holder_;
    Start start_;
    DropdownTextFrom *room_;
    DropdownTextFrom *category_;
    DropdownTextFrom *type_;
};
