#pragma once

#include "rooms/allrommfacility.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class QLabel;
class RoomFacilityprovider;

// The form that changes one room facility, opened from the list with a copy of its row: the
// drop-downs "Room", "Facility" and "Charge Type" start at the row's values, and "Update" sends
// all three. A back arrow returns to the previous page.
//
// The page loads the room facility of the row's id and then the rooms; only that room
// facility's own facilities are offered. When a load fails the page says so instead of
// spinning. Untouched, "Room" and "Facility" send the loaded room facility's own room and
// facility ids; a pick sends the entry picked. A room or facility that names no entry, or a
// missing charge, sends nothing and marks the drop-down ("Select Room", "Select Facility",
// "Select Charge Type").
class UpdateroomfacilityPage : public FormPage {
    Q_OBJECT
public:
    explicit UpdateroomfacilityPage(
        const allroomfacility::Allrommfacility &row, QWidget *parent = nullptr);

    // Validates, saves (the room and facility ids, the charge) and sends the update; when it
    // completes the holder's list is reloaded. The page stays.
    void validationchack();
    // Reloads the holder's list of room facilities.
    void refreshdata();
    void redirectpage(const PageDescriptor &page);

    const allroomfacility::Allrommfacility &row() const { return row_; }
    // What the last save found (nothing until a drop-down named an entry).
    const std::optional<QString> &roomId() const { return roomId_; }
    const std::optional<QString> &facilityId() const { return facilityId_; }
    const std::optional<QString> &charge() const { return charge_; }

    DropdownTextFrom *roomField() const { return roomField_; }
    DropdownTextFrom *facilityField() const { return facilityField_; }
    DropdownTextFrom *chargeField() const { return chargeField_; }
    // The line shown instead of the form when a load failed (null otherwise).
    QLabel *failureMessage() const;

private:
    void refresh();

    allroomfacility::Allrommfacility row_;
    RoomFacilityprovider *holder_;
    bool loaded_ = false;
    std::optional<QString> roomId_;
    std::optional<QString> facilityId_;
    std::optional<QString> charge_;

    DropdownTextFrom *roomField_ = nullptr;
    DropdownTextFrom *facilityField_ = nullptr;
    DropdownTextFrom *chargeField_ = nullptr;
};
