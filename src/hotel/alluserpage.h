#pragma once

#include "ui/listpage.h"

// The hotel's staff users: "Name", "Email", "phone", "Photo" (a 50 x 50 picture), "Address" and
// "Action", striped, scrolling sideways (and dragged so with the mouse or by touch) and down.
// Opening it loads the user list and then the permission catalogue that the edit page offers.
class AlluserPage : public ListPage {
    Q_OBJECT
public:
    explicit AlluserPage(QWidget *parent = nullptr);

    // Loads the user list and then the permission catalogue, without the page's spinner.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
