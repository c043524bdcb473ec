#pragma once

#include "rooms/allroomrents.h"
#include "ui/listpage.h"

// The rent list: "Room", "Rent Type", "Rent" (centred) and "Action", striped, scrolling
// sideways. Edit opens EditRoomrentsPage for the row's rent; delete asks first, sends once and
// reloads the list whatever the outcome, showing no notification.
class AllroomRentPage : public ListPage {
    Q_OBJECT
public:
    explicit AllroomRentPage(QWidget *parent = nullptr);

    // Loads the list again without the spinner.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

    // The text of a rent's cell in `column`; a missing value shows empty.
    static QString cellText(const allroomrents::Allroomrents &rent, int column);

private:
    static Options options();
};
