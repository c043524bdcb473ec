#pragma once

#include "ui/listpage.h"

// The list of the room facilities: "Room", "Service", "Charge" and "Action", striped, scrolling
// sideways. Edit opens UpdateroomfacilityPage with the row; delete asks first.
class AllroomFacilityPage : public ListPage {
    Q_OBJECT
public:
    explicit AllroomFacilityPage(QWidget *parent = nullptr);

    // Loads the list again, leaving the page's loading flag alone.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
