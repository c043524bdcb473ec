#pragma once

#include "ui/listpage.h"

#include <QDate>

// "All Order": the orders the service keeps, one row each (date, invoice, room, table, total,
// paid), unstriped. The eye button opens the order's details; the delete button asks first, and
// "Ok" sends one delete and closes the alert at once. The list is not loaded again after a
// delete, so the row stays until the page is next opened. The spinner stands until the opening
// load ends, whatever its outcome; a failed load shows the orders of the last successful one.
class AllOrderPage : public ListPage {
    Q_OBJECT
public:
    explicit AllOrderPage(QWidget *parent = nullptr);

    // An order's date as the order pages show it: "January 05, 2024".
    static QString dateText(const QDate &date);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
