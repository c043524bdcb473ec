#pragma once

#include "ui/listpage.h"

// The hotel's discount periods: "Discount", "Start Date", "End Date" (dates as "2025-1-9") and
// the edit and delete buttons, striped, scrolling sideways. The whole page is a spinner while its
// first load runs. Edit opens the period's update page; delete asks first, sends one delete and
// reloads the list whatever the outcome.
class AllhotelDiscountPAge : public ListPage {
    Q_OBJECT
public:
    explicit AllhotelDiscountPAge(QWidget *parent = nullptr);

    // Loads the periods again.
    void refreshdata() { reload(); }

private:
    static Options options();
};
