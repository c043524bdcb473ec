#pragma once

#include "rooms/allrooms.h"
#include "ui/listpage.h"

// The room list: "Number", "Type", "Situate", "Facing", "Bed", "Rent", "Action", striped, the
// table scrolling vertically.
class AllroomPage : public ListPage {
    Q_OBJECT
public:
    explicit AllroomPage(QWidget *parent = nullptr);

    // Loads the list again without the spinner.
    void refrshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

    // The text of a room's cell in `column` (a missing value shows "null"; a missing type shows
    // empty).
    static QString cellText(const allrooms::Allrooms &room, int column);

private:
    static Options options();
};
