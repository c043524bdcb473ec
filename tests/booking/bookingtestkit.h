#pragma once

// What the front desk's tests share: the test service with a signed-in token, a clean registry,
// seams and booking figures box per case, the debug console captured, and small drivers.

#include "booking/booking.h"
#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/alert.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/textfrompage.h"

#include <QAction>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QTest>

#include <memory>

namespace bookingtest {

inline const QString token = QStringLiteral("tok-desk-51c0e2");

inline Box *figuresBox()
{
    return BoxStore::instance().box(QStringLiteral("singleroombooking"));
}

// Once per test program: a fresh home, the figures box open, the console captured, the pages
// registered.
inline void setUpProgram()
{
    testenv::useFreshHome();
    QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
    testenv::captureConsole();
    BoxStore::instance().init(testenv::documentsPath());
    BoxStore::instance().open(QStringLiteral("singleroombooking"));
    initBooking();
}

inline bool consoleHas(const QString &text)
{
    for (const QString &line : testenv::consoleLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// Per test case: a fresh test service that the client talks to, the token, an empty registry and
// figures box, empty histories, the seams' doubles reset.
class Kit {
public:
    Kit()
        : service(std::make_unique<TestService>())
    {
        service->pointClientHere();
        ServiceClient::instance().setTokenSource([] { return std::optional<QString>(token); });
        if (Box *box = figuresBox()) {
            box->clear();
            box->flush();
        }
        Registry::instance().reset();
        Notifications::clearHistory();
        AlertSeam::clearHistory();
        FileDialogSeam::reset();
        DatePicker::reset();
        Clock::setToday(QDate(2024, 3, 5));
        testenv::consoleLines().clear();
    }
    ~Kit()
    {
        for (Alert *alert : AlertSeam::openAlerts())
            alert->close();
        Registry::instance().reset();
        Clock::setNow({});
    }

    std::unique_ptr<TestService> service;
};

// Lets every request started by now reach the service: one more request of the test's own, and
// its reply awaited; then a test can say what was not sent.
inline void settle(TestService &service)
{
    service.reply("GET", QStringLiteral("/settle"), 200, QByteArray("{}"));
    bool answered = false;
    QObject guard;
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/settle"), HeaderSet::None),
        &guard, [&answered](const ServiceReply &) { answered = true; });
    QTRY_VERIFY(answered);
}

template <class Field> Field *field(QWidget *parent, const QString &name)
{
    for (Field *f : parent->findChildren<Field *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

inline void type(TextFromPage *field, const QString &text)
{
    QVERIFY(field);
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), text);
}

inline bool pick(DropdownTextFrom *field, const QString &text)
{
    if (!field)
        return false;
    field->openMenu();
    QMenu *menu = field->menu();
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            return true;
        }
    }
    menu->close();
    return false;
}

inline QStringList notificationTexts()
{
    QStringList out;
    for (const Notifications::Entry &e : Notifications::history())
        out.append((e.kind == Notifications::Kind::Floating ? QStringLiteral("floating: ")
                                                            : QStringLiteral("plain: "))
            + e.text);
    return out;
}

// The request's header names, lower case, in order, without those the network layer adds.
inline QStringList ownHeaders(const RecordedRequest &r)
{
    static const QList<QByteArray> networkLayer {"host", "connection", "content-length",
        "accept-encoding", "accept-language", "user-agent"};
    QStringList names;
    for (const QByteArray &name : r.headerNames()) {
        if (!networkLayer.contains(name))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

inline QStringList fieldNames(const RecordedRequest &r)
{
    QStringList names;
    for (const auto &[name, value] : r.formFields())
        names.append(name);
    return names;
}

inline PageDescriptor innerPage()
{
    return Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
}

// A room of the board's list: free when `bookingIds` is empty.
inline QByteArray room(qint64 id, const QString &number, QList<qint64> bookingIds = {},
    qint64 status = 1)
{
    QByteArray bookings = "[";
    for (int i = 0; i < bookingIds.size(); ++i) {
        if (i)
            bookings += ',';
        bookings += QStringLiteral(R"({"id":%1,"room_id":%2,"status":%3,"booking_id":%4})")
                        .arg(100 + i)
                        .arg(id)
                        .arg(status)
                        .arg(bookingIds.at(i))
                        .toUtf8();
    }
    bookings += ']';
    return QStringLiteral(R"({"id":%1,"number":"%2","rate":3000,"type":"Deluxe","situate":"North wing","facing":"Lake","beds":"2","bookings":%3})")
        .arg(id)
        .arg(number, QString::fromUtf8(bookings))
        .toUtf8();
}

inline QByteArray list(const QList<QByteArray> &elements)
{
    QByteArray out = "[";
    for (int i = 0; i < elements.size(); ++i) {
        if (i)
            out += ',';
        out += elements.at(i);
    }
    return out + ']';
}

} // namespace bookingtest
