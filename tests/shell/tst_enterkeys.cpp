// Enter presses the main button, as in any desktop program: typed into a single-line field of the
// sign-in page, a form page or a form dialog, Return or the keypad's Enter sends what a click on
// login, Save or Submit sends, once however fast the reply; nothing from a multi-line field,
// while a drop-down's list is open, while the page is busy or with a field left empty (that is
// marked as a click marks it). And Tab walks the sign-in page in reading order.

#include "app/areas.h"
#include "rooms/newroompage.h"
#include "shell/hotelloginpage.h"
#include "support/pagekit.h"
#include "tour/tourpackage.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace enterkeys {

const QString token = QStringLiteral("tok-enter-keys");

// What reached the service besides the loads: "METHOD path", in order.
QStringList changesSent(const TestService &service)
{
    QStringList sent;
    for (const RecordedRequest &r : service.requests()) {
        if (r.method != "GET")
            sent.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    }
    return sent;
}

// A page of the program shown in a window of its own, active, as the user sees it.
std::unique_ptr<QWidget> show(const QString &name)
{
    std::unique_ptr<QWidget> page(PageTable::instance().build(PageDescriptor {name, {}}));
    page->resize(1200, 800);
    page->show();
    page->activateWindow();
    return page;
}

// The user's keys go to the focused widget.
QWidget *focused()
{
    return QApplication::focusWidget();
}

void typeHere(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void tab()
{
    QTest::keyClick(focused(), Qt::Key_Tab);
}

} // namespace enterkeys

class TestEnterKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void enterInASingleLineField_data();
    void enterInASingleLineField();
    void signInTabOrder();

private:
    // Clicks into `edit` (the user's way into a field) and waits until it has the focus.
    static bool clickInto(QWidget *edit)
    {
        if (!QTest::qWaitForWindowActive(edit->window()))
            return false;
        QTest::mouseClick(edit, Qt::LeftButton);
        return QTest::qWaitFor([edit] { return enterkeys::focused() == edit; });
    }
};

void TestEnterKeys::enterInASingleLineField_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("twice"); // a second Enter at the same moment, after the reply
    QTest::addColumn<QStringList>("sent");

    const QStringList login {"POST /api/hotel-login"};
    const QStringList roomType {"POST /api/types"};
    const QStringList package {"POST /api/packages"};
    const QStringList none;

    QTest::newRow("sign-in") << "sign-in" << false << false << login;
    QTest::newRow("sign-in, keypad Enter") << "sign-in" << true << false << login;
    QTest::newRow("sign-in, double Enter") << "sign-in" << false << true << login;
    QTest::newRow("form page") << "form page" << false << false << roomType;
    QTest::newRow("form page, keypad Enter") << "form page" << true << false << roomType;
    QTest::newRow("form page, double Enter") << "form page" << false << true << roomType;
    QTest::newRow("form dialog") << "form dialog" << false << false << package;
    QTest::newRow("form dialog, keypad Enter") << "form dialog" << true << false << package;
    QTest::newRow("form dialog, double Enter") << "form dialog" << false << true << package;
    QTest::newRow("form page, a field left empty") << "empty field" << false << false << none;
    QTest::newRow("a multi-line field") << "multi-line" << false << false << none;
    QTest::newRow("an open drop-down list") << "drop-down" << false << false << none;
    QTest::newRow("a busy page") << "busy" << false << false << roomType;
}

void TestEnterKeys::enterInASingleLineField()
{
    QFETCH(QString, where);
    QFETCH(bool, keypad);
    QFETCH(bool, twice);
    QFETCH(QStringList, sent);

    pagekit::Kit kit(enterkeys::token);
    // Replies faster than a double press: the button is back before the second Enter.
    kit.service->reply("POST", "/api/hotel-login", 200,
        R"({"message":"These credentials do not match our records."})");
    kit.service->reply("POST", "/api/types", 200, R"({"message":"Type Created"})");
    kit.service->reply("POST", "/api/packages", 200, R"({"message":"Package Created"})");
    kit.service->reply("GET", "/api/packages", 200, "[]");
    kit.service->reply("GET", "/api/room-types", 200, R"([{"type":"Single"},{"type":"Suite"}])");
    std::optional<pagekit::StillPressClock> still;
    if (twice)
        still.emplace();

    std::unique_ptr<QWidget> page;
    QWidget *field = nullptr; // where Enter is pressed
    if (where == "sign-in") {
        page = enterkeys::show(QStringLiteral("HotelLoginPage"));
        auto *login = qobject_cast<HotelLoginPage *>(page.get());
        QVERIFY(clickInto(login->usernameField()->lineEdit()));
        enterkeys::typeHere(QStringLiteral("desk@lake.test"));
        enterkeys::tab();
        QCOMPARE(enterkeys::focused(), login->passwordField()->lineEdit());
        enterkeys::typeHere(QStringLiteral("pa55-Secret!"));
    } else if (where == "form dialog") {
        page = enterkeys::show(QStringLiteral("TourPackage"));
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTest::mouseClick(qobject_cast<TourPackage *>(page.get())->newButton(), Qt::LeftButton);
        QTRY_COMPARE(FormDialog::openDialogs().size(), 1);
        FormDialog *dialog = FormDialog::openDialogs().constFirst();
        QVERIFY(clickInto(dialog->findChildren<TextFromPage *>().value(0)->lineEdit()));
        enterkeys::typeHere(QStringLiteral("Lake"));
        enterkeys::tab();
        enterkeys::typeHere(QStringLiteral("4 hours"));
    } else if (where == "drop-down") {
        page = enterkeys::show(QStringLiteral("NewRoomPage"));
        auto *room = qobject_cast<NewRoomPage *>(page.get());
        QTRY_VERIFY(room->showsForm() && !room->typeField()->options().items.isEmpty());
        auto *number = pagekit::field<TextFromPage>(room, QStringLiteral("Number"));
        QVERIFY(number);
        QVERIFY(clickInto(number->lineEdit()));
        enterkeys::typeHere(QStringLiteral("305"));
        room->typeField()->openMenu();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The key typed on in the field the list opened from, and then the key the list takes
        // (it highlights or picks a row).
        QTest::keyClick(number->lineEdit(), Qt::Key_Return);
        QTest::keyClick(enterkeys::focused(), Qt::Key_Return);
        if (QApplication::activePopupWidget())
            QTest::keyClick(enterkeys::focused(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        page = enterkeys::show(QStringLiteral("NewRoomTypePage"));
        auto *form = qobject_cast<FormPage *>(page.get());
        QPlainTextEdit *notes = nullptr; // the form owns it once added
        if (where == "multi-line") {
            notes = new QPlainTextEdit;
            form->addWidget(notes);
        }
        QVERIFY(clickInto(form->findChild<TextFromPage *>()->lineEdit()));
        if (where != "empty field")
            enterkeys::typeHere(QStringLiteral("Suite"));
        if (where == "multi-line") {
            QVERIFY(clickInto(notes));
            enterkeys::typeHere(QStringLiteral("By the sea"));
        }
        if (where == "busy") {
            kit.service->reply(
                "POST", "/api/types", 200, R"({"message":"Type Created"})", pagekit::heldReply());
            QTest::mouseClick(form->saveButton()->button(), Qt::LeftButton);
            QTRY_COMPARE(kit.service->requests("POST", "/api/types").size(), 1);
            QVERIFY(form->isSaving());
        }
    }
    field = enterkeys::focused();
    QVERIFY(field);

    if (where != "drop-down") {
        QTest::keyClick(field, keypad ? Qt::Key_Enter : Qt::Key_Return,
            keypad ? Qt::KeypadModifier : Qt::NoModifier);
    }
    if (twice) {
        QTRY_COMPARE(enterkeys::changesSent(*kit.service).size(), 1);
        pagekit::settle(*kit.service);
        QTRY_VERIFY(!pagekit::notificationTexts().isEmpty()); // the reply is in
        if (field != enterkeys::focused())
            QVERIFY(clickInto(field));
        QTest::keyClick(field, Qt::Key_Return);
    }
    pagekit::settle(*kit.service);
    QCOMPARE(enterkeys::changesSent(*kit.service), sent);

    if (where == "multi-line") {
        QCOMPARE(
            qobject_cast<QPlainTextEdit *>(field)->toPlainText(), QStringLiteral("By the sea\n"));
    } else if (where == "empty field") {
        // Checked as a click checks: the field is marked.
        QVERIFY(page->findChild<TextFromPage *>()->isInvalid());
    } else if (where == "drop-down") {
        // Nor was Save pressed: it would have marked the fields left empty.
        for (FormField *f : page->findChildren<FormField *>())
            QVERIFY2(!f->isInvalid(), qPrintable(f->name()));
    } else if (where == "busy") {
        kit.service->release();
        pagekit::settle(*kit.service);
    }
}

// Tab walks the sign-in page in reading order: the e-mail, the password, "login" (the eye of the
// password field is pressed with the mouse, and leaves the order).
void TestEnterKeys::signInTabOrder()
{
    pagekit::Kit kit(enterkeys::token);
    std::unique_ptr<QWidget> page = enterkeys::show(QStringLiteral("HotelLoginPage"));
    auto *login = qobject_cast<HotelLoginPage *>(page.get());
    QVERIFY(clickInto(login->usernameField()->lineEdit()));
    enterkeys::tab();
    QCOMPARE(enterkeys::focused(), login->passwordField()->lineEdit());
    enterkeys::tab();
    QCOMPARE(enterkeys::focused(), login->loginButton());
}

QTEST_MAIN(TestEnterKeys)
#include "tst_enterkeys.moc"
