#pragma once

// What the hotel-setup tests share: the feature test kit with the hotel's token, and the staff
// pages registered once per program.

#include "hotel/staffpages.h"
#include "support/pagetestkit.h"

namespace hoteltest {

using pagetest::columnTexts;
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

// The two kinds of review categories and of reviews, as the rows of a test's table.
inline void addHotelAndRoom()
{
    QTest::addColumn<bool>("hotel");
    QTest::newRow("hotel") << true;
    QTest::newRow("room") << false;
}

} // namespace hoteltest
