#pragma once

#include "rooms/allroomdiscount.h"
#include "rooms/roomdiscountformpage.h"
#include "ui/pagetable.h"

// The form that changes one room discount, opened from the list with the row's id and the row
// as the list showed it; the fields start from the row. It loads the room discount and the rooms
// and discounts to choose from, and shows the fields once both loads have ended. The loaded room
// discount names its room and discount by id: untouched, the drop-downs send those. When that load
// fails the page says "This room discount could not be loaded." with "Reload" in place of the
// fields and sends nothing. A back arrow returns to the list.
class UpdateRoomDiscountPage : public RoomDiscountFormPage {
    Q_OBJECT
public:
    UpdateRoomDiscountPage(
        qint64 id, const allromdiscount::Allroomdiscount &row, QWidget *parent = nullptr);

    qint64 id() const { return id_; }
    const allromdiscount::Allroomdiscount &row() const { return row_; }
    // Whether one of the two opening loads still runs.
    bool isOpening() const { return openingLoads_ > 0; }

    // Validates, saves and sends the form; the form stays open and the list is not reloaded.
    void validationchack();
    void redirectpage(const PageDescriptor &page);

    // The line in place of the fields when the room discount's own load failed.
    static const QString unavailableText;

private:
    void showState();

    qint64 id_;
    allromdiscount::Allroomdiscount row_;
    int openingLoads_ = 2;
};
