#pragma once

// What the tests of the hotel's own setup share: the page kit of tests/support with the hotel's
// token, and the hotel's pages (setup, staff users, reviews) registered once per program.

#include "core/registry.h"
#include "hotel/hotel.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "support/testenv.h"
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
#include <QTest>

#include <memory>

namespace hotelsetuptest {

inline const QString token = QStringLiteral("tok-hotel-51d0e2");

using pagekit::columnTexts;
using pagekit::consoleHas;
using pagekit::errorLine;
using pagekit::field;
using pagekit::fieldNames;
using pagekit::headerTexts;
using pagekit::notificationTexts;
using pagekit::partLayout;
using pagekit::pick;
using pagekit::sentFields;
using pagekit::tap;
using pagekit::type;
using pagekit::writeFile;
using testenv::consoleLines;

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
    initHotel();
}

// The two kinds of review categories and of reviews, as the rows of a test's table.
inline void addHotelAndRoom()
{
    QTest::addColumn<bool>("hotel");
    QTest::newRow("hotel") << true;
    QTest::newRow("room") << false;
}

// The names of the fields the form would validate and save now, in page order.
inline QStringList formFieldNames(Form *form)
{
    QStringList names;
    for (FormField *f : form->fields())
        names.append(f->name());
    return names;
}

} // namespace hotelsetuptest
