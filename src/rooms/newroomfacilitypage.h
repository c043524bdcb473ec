#pragma once

#include "rooms/customroomfacility.h"
#include "rooms/getroomandfacility.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <QList>
#include <QString>

#include <optional>

class DropdownTextFrom;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class RoomFacilityprovider;

// The form that records the facilities of one room in one request: the Room drop-down, then one
// line per facility of the hotel (a check box, the facility's name, "Charge Applicable" and the
// radios "Yes" and "No"), and "Save".
//
// The request is built from the recorded choices alone; the check marks are kept in a list of
// their own and do not decide which choices go. Room, check marks and choices stay after a save.
class NewRoomFacilityPage : public FormPage {
    Q_OBJECT
public:
    explicit NewRoomFacilityPage(QWidget *parent = nullptr);

    // Validates (there is nothing to check), saves (the room picked) and sends the form.
    void validationchack();
    // Builds the facility lines, one per facility offered (those with an id) in order.
    void listfacility(const QList<gelroomandfacility::Facility> &facilities);
    // Adds `facility` to the ticked facilities, or removes it.
    void checkboxdataadd(const gelroomandfacility::Facility &facility);
    void checkboxdataremove(const gelroomandfacility::Facility &facility);
    // Records "Yes" or "No" for the facility of line `line` (counted from 0): any earlier choice
    // for that facility goes; the new one is inserted at position `line` of the choices, or
    // appended when they hold fewer entries.
    void choosecharge(int line, const QString &charge);
    void redirectpage(const PageDescriptor &page);

    // The id of the room picked, as the last save left it (nothing until a room was picked).
    const std::optional<QString> &roomId() const { return roomId_; }
    const QList<gelroomandfacility::Facility> &tickedFacilities() const { return ticked_; }
    const QList<customroomfacility::Customroomfacility> &choices() const { return choices_; }

    DropdownTextFrom *roomField() const { return roomField_; }
    int lineCount() const { return int(lines_.size()); }
    QCheckBox *checkBox(int line) const;
    QLabel *facilityName(int line) const;
    QRadioButton *yesButton(int line) const;
    QRadioButton *noButton(int line) const;
    // The line shown instead of the form when the lookup could not be loaded (null otherwise).
    QLabel *failureMessage() const;

private:
    struct Line {
        gelroomandfacility::Facility facility;
        QCheckBox *check = nullptr;
        QLabel *name = nullptr;
        QRadioButton *yes = nullptr;
        QRadioButton *no = nullptr;
    };

    void refresh();
    void showLineStates();

    RoomFacilityprovider *holder_;
    bool loaded_ = false;
    std::optional<QString> roomId_;
    QList<gelroomandfacility::Facility> ticked_;
    QList<customroomfacility::Customroomfacility> choices_;

    DropdownTextFrom *roomField_ = nullptr;
    QWidget *linesBox_ = nullptr;
    QVBoxLayout *linesLayout_ = nullptr;
    QList<Line> lines_;
    QList<gelroomandfacility::Facility> shownFacilities_;
};
