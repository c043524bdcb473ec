#pragma once

#include <QObject>
#include <QString>

#include <optional>

class DropdownTextFrom;
class ParkingProvider;

// The three look-up drop-downs of both parking forms: "Room" (the look-up record's rooms by
// number), "Category" (its vehicle categories by name) and "Type" (the charge types by their
// text), with the items the holder holds now. Each id is found at save time by the choice's text
// (the last entry of that text wins). A category and a type must name an entry ("Select
// Category", "Select Type" under the box); a room may be left out (it then travels as ""), but
// a room shown that names none is refused ("Select Room"). Nothing is preselected on a new form.
class ParkingChoices : public QObject {
    Q_OBJECT
public:
    struct Start {
        std::optional<QString> room;
        std::optional<QString> category;
        std::optional<QString> type;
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
    ParkingProvider *holder_;
    DropdownTextFrom *room_;
    DropdownTextFrom *category_;
    DropdownTextFrom *type_;
};
