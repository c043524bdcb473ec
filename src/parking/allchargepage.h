#pragma once

#include "ui/listpage.h"

// "All Charge Page": the parking rates (category name, type, charge). No spinner: the table
// shows the holder's list until the new one arrives. Edit opens UpdateChargepage for the rate.
// Unlike the other car park lists, "Ok" in the delete alert keeps the alert open until the
// service has answered, then reloads the rates and closes it.
class AllchargePage : public ListPage {
    Q_OBJECT
public:
    explicit AllchargePage(QWidget *parent = nullptr);

    // Loads the rates again.
    void refreshdata();
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
