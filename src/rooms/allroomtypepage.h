#pragma once

#include "ui/listpage.h"

// The list of the hotel's room types: "Type" and "Action", striped, scrolling sideways.
class ALlroomtypepage : public ListPage {
    Q_OBJECT
public:
    explicit ALlroomtypepage(QWidget *parent = nullptr);

    // Loads the list again, leaving the page's busy flag alone.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
