#pragma once

// What the room-catalogue tests share: the page kit of tests/support with the rooms' token, and
// the room area set up once per program.

#include "core/registry.h"
#include "core/serviceclient.h"
#include "rooms/rooms.h"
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

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace roomstest {

inline const QString token = QStringLiteral("tok-rooms-7f3a9c");

using pagekit::columnTexts;
using pagekit::consoleHas;
using pagekit::errorLine;
using pagekit::field;
using pagekit::fieldNames;
using pagekit::notificationTexts;
using pagekit::partLayout;
using pagekit::pick;
using pagekit::sentFields;
using pagekit::tap;
using pagekit::type;
using pagekit::writeFile;
using testenv::consoleLines;

// Per test case: the shared page kit with the rooms' token.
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
    initRooms();
}

} // namespace roomstest
