#pragma once

#include "ui/listpage.h"

// The list of the room discounts: "Room", "Discount", "Start Date", "End Date" and "Action",
// striped, scrolling sideways, the dates as "2024-3-7". It shows only a spinner while the holder
// loads anything.
class Allroomdiscountpage : public ListPage {
    Q_OBJECT
public:
    explicit Allroomdiscountpage(QWidget *parent = nullptr);

    // Loads the list again.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
