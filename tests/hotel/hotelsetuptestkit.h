#pragma once

// What the tests of the hotel's own setup share: the session with a signed-in token, the pages
// registered, and the drivers of tests/support.

#include "core/registry.h"
#include "hotel/hotelsetup.h"
#include "support/pagedriver.h"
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

using namespace pagetest;

// Per test case.
class Kit : public Session {
public:
    Kit()
        : Session(token)
    {
    }
};

// Once per test program.
inline void setUpProgram()
{
    pagetest::prepareProgram();
    registerHotelSetupPages();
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
