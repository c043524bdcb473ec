#pragma once

#include "ui/listpage.h"

// The costs of one department ("All Daily Cost"): the striped, sideways-scrolling table "Date",
// "Amount", "Cause" without actions. The menu gives the department's code ("1" hotel, "2"
// restaurant, "3" parking, "4" hall), which is passed to the service unchanged and selects
// nothing else. Opening loads the code's costs behind a spinner; the table only ever shows costs
// of its own code (none while the holder holds another department's, or when the load fails on
// first use).
class AlldailycostPage : public ListPage {
    Q_OBJECT
public:
    explicit AlldailycostPage(const QString &type, QWidget *parent = nullptr);

    const QString &type() const { return type_; }

private:
    static Options options(const QString &type);

    QString type_;
};
