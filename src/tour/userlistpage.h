#pragma once

#include <QList>
#include <QWidget>

class DropdownTextFrom;
struct DropdownEntries;
class QPushButton;
class QVBoxLayout;
class TextFromPage;
class ToureProvider;

// The participant rows of the new-tour form: a blue "Add" and one row per participating booked
// room (Room, Person, Name, Charge, then a divider line). It starts with one row; "Add" adds an
// empty row at the bottom, up to as many rows as there are booked rooms (one more press writes
// "book room empty" to the debug console and adds nothing), and is enabled only while rooms are
// booked. Rows are never removed. The fields join the form around it.
//
// Each row gives one entry to each of the four participant lists, so the lists always line up:
// a row left wholly empty gives none; a row with a Person, Name or Charge but no room (or a room
// that names no booked room) stops the save with "Select Room" under its Room. The room's id is
// that of the booked room picked (of two rooms of one number, the one picked).
class UserlistPage : public QWidget {
    Q_OBJECT
public:
    explicit UserlistPage(QWidget *parent = nullptr);

    QPushButton *addButton() const { return add_; }
    int rowCount() const { return int(rows_.size()); }
    DropdownTextFrom *roomField(int row) const { return rows_.at(row).room; }
    TextFromPage *personField(int row) const { return rows_.at(row).person; }
    TextFromPage *nameField(int row) const { return rows_.at(row).name; }
    TextFromPage *chargeField(int row) const { return rows_.at(row).charge; }

    // Appends the rows the form sends to the holder's participant lists, top to bottom (the
    // form has validated them).
    void saveRows();

private:
    struct Row {
        DropdownTextFrom *room;
        TextFromPage *person;
        TextFromPage *name;
        TextFromPage *charge;
    };

    void addRow();
    void refresh();
    bool isEmpty(const Row &row) const;
    DropdownEntries roomEntries() const;

    ToureProvider *holder_;
    QPushButton *add_;
    QVBoxLayout *rowsLayout_;
    QList<Row> rows_;
};
