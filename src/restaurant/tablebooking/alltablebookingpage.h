#pragma once

#include "ui/listpage.h"

// The table bookings: "All Table Booking", the unstriped table "Table", "Room", "Date" (as
// "05 Mar, 2024"), "Time", "Duration" and "Action". The list loads each time the page opens,
// with the spinner in place of the table until that load ends, however it ends. Edit opens
// Edittablebooking with the row's booking; a delete closes its alert at once and leaves the row
// until the page is opened again.
class Alltablebookingpage : public ListPage {
    Q_OBJECT
public:
    explicit Alltablebookingpage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
