#pragma once

// What the hotel-setup tests share: the page kit of tests/support with the hotel's token, and the
// staff pages registered once per program.

#include "core/registry.h"
#include "core/serviceclient.h"
#include "hotel/staffpages.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/alert.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace hoteltest {

using pagekit::columnTexts;
using pagekit::consoleHas;
using pagekit::field;
using pagekit::notificationTexts;
using pagekit::partLayout;
using pagekit::type;
using pagekit::writeFile;
using testenv::consoleLines;

inline const QString token = QStringLiteral("tok-hotel-51c2e8");

// Per test case: the shared page kit with the hotel's token.
class Kit : public pagekit::Kit {
public:
    Kit()
        : pagekit::Kit(token)
    {
    }
};

// Once per test program.
inline void setUpProgram()
{
    pagekit::setUpProgram();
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
