#pragma once

// What the hotel-setup tests share: the feature test kit with the hotel's token, and the staff
// pages registered once per program.

#include "hotel/staffpages.h"
#include "support/pagetestkit.h"

namespace hoteltest {

using pagetest::consoleHas;
using pagetest::field;
using pagetest::notificationTexts;
using pagetest::partLayout;
using pagetest::type;
using pagetest::writeFile;
using testenv::consoleLines;

inline const QString token = QStringLiteral("tok-hotel-51c2e8");

class Kit : public pagetest::Kit {
public:
    Kit()
        : pagetest::Kit(token)
    {
    }
};

inline void setUpProgram()
{
    pagetest::setUpConsole();
    registerStaffPages();
}

// The texts of one column of a table.
template <class Table> QStringList columnTexts(Table *table, int column)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, column).data().toString());
    return out;
}

} // namespace hoteltest
