#pragma once

#include "ui/listpage.h"

// "All Parking": the parking records, nine columns (category, type, room, ticket, in, out,
// charge, paid, Action), absent values as empty cells. No spinner: the table shows the holder's
// list from the last visit until the new one arrives. Edit opens EditParkingPage for the row;
// delete starts on "Ok" and closes the alert at once, and nothing reloads.
class Allparkingpage : public ListPage {
    Q_OBJECT
public:
    explicit Allparkingpage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
