// Enter in a form page: Return or the keypad's Enter in a single-line field presses the page's
// main button as a click does, and nowhere else: not from a multi-line field or a picker field,
// not while the button is busy, hidden or disabled, not while a popup or another modal box is
// open, and not past a form of its own inside the page. Real key events to the focused field.
// A line's fields press the line's own button; after a press that succeeded, Enter presses again
// only once something changed. How a press ended comes from what it sent: the page here sends
// its change through the service client and tells nobody anything. A key held down presses once,
// however the window system tells its repeats (stamped key events to the window). An Enter held
// back says so beside the button, once; an Enter right after an Enter closed a dialog presses
// nothing under it.

#include "core/isodate.h"
#include "core/serviceclient.h"
#include "core/timeofday.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/enterkey.h"
#include "ui/formpage.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace enterkeytest {

// A form page with a text field, a picker field and a multi-line field; it counts what its main
// button and its picker did. `ownButton`: the page makes its own button and names it main. With
// a `path`, a press sends the type to it, as a save does, unless "Type" is empty (its check).
class EnterPage : public FormPage {
public:
    explicit EnterPage(bool ownButton)
        : FormPage({.title = QStringLiteral("New Room Type"),
            .buttonText = ownButton ? QString() : QStringLiteral("Save")})
    {
        name = new TextFromPage({.name = QStringLiteral("Type")});
        outcome = new QLabel;
        addWidget(outcome);
        date = new TextFromPage({.name = QStringLiteral("Date"), .onPick = [this] { ++picks; }});
        notes = new QPlainTextEdit;
        addRow({name, date});
        addWidget(notes);
        // A line that "Add" collects.
        quantity = new TextFromPage({.name = QStringLiteral("Quantity")});
        add = new QPushButton(QStringLiteral("Add"));
        addRowSection({addRow({quantity})}, add, nullptr);
        addWidget(add);
        connect(add, &QPushButton::clicked, this, [this] { ++adds; });
        if (ownButton) {
            own = new QPushButton(QStringLiteral("Update"));
            addWidget(own);
            connect(own, &QPushButton::clicked, this, [this] { save(); });
            setMainButton(own);
        } else {
            addSaveButton();
            connect(this, &FormPage::saveClicked, this, [this] { save(); });
        }
    }

    void save()
    {
        ++presses;
        if (path.isEmpty() || name->text().isEmpty())
            return;
        ServiceClient::instance().send(
            ServiceRequest::post(path, Json {{"type", name->text().toStdString()}}), this,
            [this](const ServiceReply &reply) {
                outcomes.append(reply.ok() ? QStringLiteral("Saved") : QStringLiteral("Not saved"));
                outcome->setText(outcomes.join(QStringLiteral(", ")));
                lastSave = Press::current();
            });
    }

    // A later step of the last save (an upload after the record went in): sent under its press.
    void sendFollowUp(const QString &to)
    {
        const Press::Scope scope(lastSave);
        ServiceClient::instance().send(
            ServiceRequest::post(to, Json::object()), this, [this](const ServiceReply &reply) {
                outcomes.append(
                    reply.ok() ? QStringLiteral("Followed") : QStringLiteral("Not followed"));
                outcome->setText(outcomes.join(QStringLiteral(", ")));
            });
    }

    TextFromPage *name;
    TextFromPage *date;
    QPlainTextEdit *notes;
    TextFromPage *quantity;
    QPushButton *add;
    QPushButton *own = nullptr;
    QLabel *outcome; // how its sends ended, in order
    QStringList outcomes;
    QString path;
    std::shared_ptr<Press> lastSave; // the press of the last save answered
    int presses = 0;
    int adds = 0;
    int picks = 0;
};

void sendEnter(QWidget *to, bool autoRepeat = false)
{
    QKeyEvent press(
        QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QApplication::sendEvent(to, &press);
}

// The notices of held-back presses shown now, in any window.
QList<QLabel *> heldBackNotices()
{
    QList<QLabel *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QLabel *label : top->findChildren<QLabel *>(QStringLiteral("heldBackNotice"))) {
            if (label->isVisible())
                shown.append(label);
        }
    }
    return shown;
}

// Counts the times a notice of a held-back press appears.
class NoticeShows : public QObject {
public:
    NoticeShows() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show
            && watched->objectName() == QLatin1String("heldBackNotice"))
            ++count;
        return false;
    }
};

} // namespace enterkeytest

class TestEnterKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        // Each press a second after the one before, unless a row holds the clock still.
        PressGate::setClock([this] { return now_ += step_; });
        step_ = 1000;
    }
    void cleanup() { PressGate::setClock({}); }

    void enterInAFormPage_data();
    void enterInAFormPage();
    void enterAfterAPress_data();
    void enterAfterAPress();
    void aHeldKeyPressesOnce_data();
    void aHeldKeyPressesOnce();
    void aClickIsAPressToo_data();
    void aClickIsAPressToo();
    void aHeldBackEnterSaysSo_data();
    void aHeldBackEnterSaysSo();
    void aDoubleEnterThatClosesADialog_data();
    void aDoubleEnterThatClosesADialog();
    void aDoubleEnterThatOpensAWindow_data();
    void aDoubleEnterThatOpensAWindow();

private:
    qint64 now_ = 0;
    qint64 step_ = 1000;
};

void TestEnterKey::enterInAFormPage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("presses"); // of the main button
    QTest::addColumn<int>("picks"); // the picker field's

    QTest::newRow("Return in a text field") << "return" << 1 << 0;
    QTest::newRow("Enter on the keypad") << "keypad" << 1 << 0;
    QTest::newRow("Enter twice at once (a double press)") << "double" << 1 << 0;
    QTest::newRow("Enter twice, a second apart") << "twice" << 2 << 0;
    QTest::newRow("Enter held down") << "held" << 1 << 0;
    QTest::newRow("the page's own main button") << "own" << 1 << 0;
    QTest::newRow("a multi-line field keeps its new line") << "notes" << 0 << 0;
    QTest::newRow("a picker field opens its picker") << "picker" << 0 << 1;
    QTest::newRow("while saving") << "saving" << 0 << 0;
    QTest::newRow("the main button hidden") << "hidden" << 0 << 0;
    QTest::newRow("the main button disabled") << "disabled" << 0 << 0;
    QTest::newRow("a popup open") << "popup" << 0 << 0;
    QTest::newRow("another modal box open") << "modal" << 0 << 0;
    QTest::newRow("a form of its own inside the page") << "inner" << 0 << 0;
}

void TestEnterKey::enterInAFormPage()
{
    QFETCH(QString, setup);
    QFETCH(int, presses);
    QFETCH(int, picks);

    QWidget window;
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    auto *page = new enterkeytest::EnterPage(setup == "own");
    layout->addWidget(page);
    // A tab's form inside the page: a form page of its own, without a main button.
    auto *inner = new FormPage({});
    auto *innerField = new TextFromPage({.name = QStringLiteral("Guest")});
    inner->addRow({innerField});
    page->addWidget(inner);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *field = page->name->lineEdit();
    if (setup == "notes")
        field = page->notes;
    else if (setup == "picker")
        field = page->date->lineEdit();
    else if (setup == "inner")
        field = innerField->lineEdit();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "Suite");

    QMenu popup;
    QDialog modal(&window);
    if (setup == "saving")
        page->setSaving(true);
    else if (setup == "hidden")
        page->saveButton()->hide();
    else if (setup == "disabled")
        page->saveButton()->setEnabled(false);
    else if (setup == "double")
        step_ = 0;
    else if (setup == "popup") {
        popup.addAction(QStringLiteral("Single"));
        popup.popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget());
    } else if (setup == "modal") {
        modal.setWindowModality(Qt::WindowModal);
        modal.open();
        QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
    }

    if (setup == "keypad")
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    else if (setup == "held") {
        // The key goes down; the system repeats it, flagged as a repeat or not; it comes up.
        QTest::keyPress(field, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            QTest::keyPress(field, Qt::Key_Return);
            enterkeytest::sendEnter(field, true);
        }
        QTest::keyRelease(field, Qt::Key_Return);
    } else
        QTest::keyClick(field, Qt::Key_Return);
    if (setup == "double" || setup == "twice")
        QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(page->presses, presses);
    QCOMPARE(page->picks, picks);
    if (setup == "notes")
        QCOMPARE(page->notes->toPlainText(), QStringLiteral("Suite\n"));
}

void TestEnterKey::enterAfterAPress_data()
{
    QTest::addColumn<QString>("first"); // how the first press, an Enter in "Type", ended
    QTest::addColumn<QString>("then"); // what the user did before the last Enter in "Type"
    QTest::addColumn<int>("sends"); // what reached the service in all
    QTest::addColumn<int>("adds");

    QTest::newRow("a success, nothing changed") << "success" << "" << 1 << 0;
    QTest::newRow("a success, then typing") << "success" << "type" << 2 << 0;
    QTest::newRow("a success, then a pick") << "success" << "pick" << 2 << 0;
    QTest::newRow("a success, then a line added") << "success" << "line" << 2 << 1;
    QTest::newRow("a success, typed while it ran") << "success, typed before" << "" << 2 << 0;
    QTest::newRow("a refusal") << "refused" << "" << 2 << 0;
    QTest::newRow("no reply") << "dropped" << "" << 2 << 0;
    // The values went out: until the answer says otherwise they are not sent again.
    QTest::newRow("no outcome yet") << "held" << "" << 1 << 0;
    // The other form's press succeeds while this one waits, and then this one is refused.
    QTest::newRow("a success of another form") << "other" << "" << 2 << 0;
    // A press that sent nothing leaves the success before it standing.
    QTest::newRow("a success, then a press its check refused, the text typed back")
        << "success" << "empty, retype" << 1 << 0;
    QTest::newRow("a success, then a double click (its second press ignored)")
        << "success" << "double click" << 2 << 0;
    QTest::newRow("a success, then a click refused") << "success" << "click refused" << 3 << 0;
}

void TestEnterKey::enterAfterAPress()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, sends);
    QFETCH(int, adds);

    TestService service;
    QVERIFY(service.isListening());
    service.pointClientHere();
    const QString path = QStringLiteral("/api/types");
    const QString otherPath = QStringLiteral("/api/other-types");
    const QByteArray saved = R"({"message":"Saved"})";
    if (first == "refused")
        service.reply("POST", path, 422, R"({"errors":"Refused"})");
    else if (first == "dropped")
        service.drop("POST", path);
    else if (first == "held")
        service.reply("POST", path, 200, saved, ReplyOptions {.held = true});
    else if (first == "other")
        service.reply("POST", path, 422, R"({"errors":"Refused"})", ReplyOptions {.held = true});
    else
        service.reply("POST", path, then == "click refused" ? 422 : 200, saved);
    if (then == "click refused")
        service.replyOnce("POST", path, 200, saved);
    service.reply("POST", otherPath, 200, saved);
    const auto sent = [&] { return service.requests("POST", path).size(); };

    QWidget window;
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    auto *page = new enterkeytest::EnterPage(false);
    auto *other = new enterkeytest::EnterPage(false);
    page->path = path;
    other->path = otherPath;
    layout->addWidget(page);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QLineEdit *field = page->name->lineEdit();
    const auto focusOn = [](QLineEdit *edit) {
        edit->setFocus();
        return QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; });
    };
    QVERIFY(focusOn(field));
    QTest::keyClicks(field, "Suite");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(page->presses, 1);
    QTRY_COMPARE(sent(), 1);
    if (first.endsWith("typed before"))
        QTest::keyClicks(field, "s");
    if (first.startsWith("success"))
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Saved"));
    else if (first == "refused" || first == "dropped")
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Not saved"));
    else if (first == "other") {
        // The other form's press, while this one's reply is held, succeeds with the same text.
        QVERIFY(focusOn(other->name->lineEdit()));
        QTest::keyClicks(other->name->lineEdit(), "Suite");
        QTest::keyClick(other->name->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(other->outcome->text(), QStringLiteral("Saved"));
        QCOMPARE(service.release("POST", path), 1);
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Not saved"));
        QVERIFY(focusOn(field));
    }

    if (then == "type") {
        QTest::keyClick(field, Qt::Key_S);
    } else if (then == "pick") {
        page->date->setText(QStringLiteral("2024-03-05")); // what the picker picked
    } else if (then == "line") {
        QVERIFY(focusOn(page->quantity->lineEdit()));
        QTest::keyClicks(page->quantity->lineEdit(), "4");
        QTest::keyClick(page->quantity->lineEdit(), Qt::Key_Return);
        QCOMPARE(page->presses, 1); // the line's Enter adds the line
        QVERIFY(focusOn(field));
    } else if (then == "empty, retype") {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page->presses, 2); // pressed, and its check sent nothing
        QTest::keyClicks(field, "Suite");
    } else if (then == "double click") {
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        step_ = 0; // the second click at the same moment
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        step_ = 1000;
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Saved, Saved"));
        QVERIFY(focusOn(field));
    } else if (then == "click refused") {
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Saved, Not saved"));
        QVERIFY(focusOn(field));
    }
    QTest::keyClick(field, Qt::Key_Return);
    pagekit::settle(service);
    QCOMPARE(sent(), sends);
    QCOMPARE(page->adds, adds);
    QCOMPARE(other->presses, first == "other" ? 1 : 0);
    service.release();
}

void TestEnterKey::aClickIsAPressToo_data()
{
    QTest::addColumn<bool>("named"); // the main button named by a function (the sign-up wizard's)
    QTest::addColumn<int>("status"); // the reply to the click
    QTest::addColumn<int>("sends"); // the click and an Enter after it, together

    QTest::newRow("a main button, its click succeeded") << false << 200 << 1;
    QTest::newRow("a main button, its click refused") << false << 422 << 2;
    QTest::newRow("a main button named by a function, its click succeeded") << true << 200 << 1;
    QTest::newRow("a main button named by a function, its click refused") << true << 422 << 2;
}

// A click on the main button before any Enter is a press like any other: an Enter after its
// success sends the same values nothing more.
void TestEnterKey::aClickIsAPressToo()
{
    QFETCH(bool, named);
    QFETCH(int, status);
    QFETCH(int, sends);

    TestService service;
    QVERIFY(service.isListening());
    service.pointClientHere();
    const QString path = QStringLiteral("/api/guests");
    service.reply("POST", path, status, R"({"message":"Saved"})");

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    auto *send = new QPushButton(QStringLiteral("Submit"));
    auto *outcome = new QLabel;
    layout->addWidget(field);
    layout->addWidget(send);
    layout->addWidget(outcome);
    connect(send, &QPushButton::clicked, outcome, [field, outcome, path] {
        ServiceClient::instance().send(
            ServiceRequest::post(path, Json {{"name", field->text().toStdString()}}), outcome,
            [outcome](const ServiceReply &reply) {
                outcome->setText(reply.ok() ? QStringLiteral("Saved") : QStringLiteral("Not saved"));
            });
    });
    if (named)
        new EnterKey(&window, [send]() -> QAbstractButton * { return send; });
    else
        new EnterKey(&window, send);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "Lake");

    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_COMPARE(outcome->text(), status == 200 ? QStringLiteral("Saved") : QStringLiteral("Not saved"));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Return);
    pagekit::settle(service);
    QCOMPARE(service.requests("POST", path).size(), sends);
}

void TestEnterKey::aHeldKeyPressesOnce_data()
{
    QTest::addColumn<QString>("field"); // "Type", or "notes" (a multi-line field)
    // Return's events as the window system stamps them: "+t" a press, "-t" a release at t ms;
    // "+Et" and "-Et" the keypad's Enter.
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("presses"); // of the main button
    QTest::addColumn<int>("newLines"); // in the multi-line field

    QTest::newRow("a press and its release") << "Type" << "+1000 -1100" << 1 << 0;
    // X11 tells each repeat of a key held down as a release and a press with one timestamp.
    QTest::newRow("held: each repeat a release and a press at one stamp")
        << "Type" << "+1000 -1500 +1500 -1533 +1533 -1566 +1566 -2000" << 1 << 0;
    QTest::newRow("held: repeats as presses without a release")
        << "Type" << "+1000 +1500 +1533 +1566 -2000" << 1 << 0;
    QTest::newRow("a release, then a press 50 ms later")
        << "Type" << "+1000 -1100 +1150 -1250" << 2 << 0;
    QTest::newRow("held, released, then pressed again 50 ms later")
        << "Type" << "+1000 -1500 +1500 -2000 +2050 -2100" << 2 << 0;
    QTest::newRow("the keypad's Enter pressed at the stamp Return was released")
        << "Type" << "+1000 -1100 +E1100 -E1200" << 2 << 0;
    // An event the program or a test made itself carries no time: nothing joins it to another.
    QTest::newRow("no stamps: a release and a press are two presses")
        << "Type" << "+0 -0 +0 -0" << 2 << 0;
    QTest::newRow("held in a multi-line field: each repeat a new line")
        << "notes" << "+1000 -1500 +1500 -1533 +1533 -2000" << 0 << 3;
}

// A key held down presses the main button once, however the window system tells its repeats;
// each press of its own presses.
void TestEnterKey::aHeldKeyPressesOnce()
{
    QFETCH(QString, field);
    QFETCH(QString, events);
    QFETCH(int, presses);
    QFETCH(int, newLines);

    QWidget window;
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    auto *page = new enterkeytest::EnterPage(false);
    layout->addWidget(page);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget *typing
        = field == "notes" ? static_cast<QWidget *>(page->notes) : page->name->lineEdit();
    typing->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), typing);
    QTest::keyClicks(typing, "Suite");

    for (const QString &event : events.split(QLatin1Char(' '))) {
        const bool keypad = event.at(1) == QLatin1Char('E');
        pagekit::keyAt(typing,
            event.startsWith(QLatin1Char('+')) ? QEvent::KeyPress : QEvent::KeyRelease,
            keypad ? Qt::Key_Enter : Qt::Key_Return, event.mid(keypad ? 2 : 1).toULongLong());
    }
    QCOMPARE(page->presses, presses);
    QCOMPARE(page->notes->toPlainText(),
        field == "notes" ? QStringLiteral("Suite") + QString(newLines, QLatin1Char('\n'))
                         : QString());
}

void TestEnterKey::aHeldBackEnterSaysSo_data()
{
    QTest::addColumn<bool>("onButton"); // Enter on the focused main button, else in "Type"
    // How the service answers the save: at once, or held (a clerk waits 3 s) and then answered
    // with this status; 0: the connection dropped.
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("status");
    // A later step of the same press (an upload after the record went in) refused, with the
    // notice standing.
    QTest::addColumn<bool>("followUpRefused");
    const QList<std::tuple<const char *, bool, int, bool>> answers {
        {"answered at once", false, 200, false},
        {"held, then 200", true, 200, false},
        {"held, then 500", true, 500, false},
        {"held, then 422", true, 422, false},
        {"held, then dropped", true, 0, false},
        {"a later step of the press refused", false, 200, true},
    };
    for (const auto &[answer, held, status, followUp] : answers) {
        QTest::addRow("Enter in a field, %s", answer) << false << held << status << followUp;
        QTest::addRow("Enter on the focused main button, %s", answer)
            << true << held << status << followUp;
    }
}

// An Enter that the rule holds back (the form holds what its last press sent, and the service
// confirmed that send) shows a notice beside the main button, clear of every field and button:
// once for a key held down, one notice however often it is pressed, gone once a value changes,
// and then Enter sends again. While the send waits, the Enter sends nothing and says nothing of
// a send not confirmed (this form's button stays as it is, so the rule itself is what is seen):
// refused or lost, no notice stands and Enter sends again; a later step of the same press
// refused takes a standing notice away at once.
void TestEnterKey::aHeldBackEnterSaysSo()
{
    QFETCH(bool, onButton);
    QFETCH(bool, held);
    QFETCH(int, status);
    QFETCH(bool, followUpRefused);

    TestService service;
    QVERIFY(service.isListening());
    service.pointClientHere();
    const QString path = QStringLiteral("/api/payments");
    const QString followUp = QStringLiteral("/api/payments/1/receipt");
    service.reply("POST", path, status == 0 ? 200 : status,
        status == 200 ? R"({"message":"Saved"})" : R"({"message":"Refused"})",
        {.held = held, .drop = status == 0});
    service.reply("POST", followUp, 500, R"({"message":"Refused"})", {.held = true});
    const auto sent = [&] { return service.requests("POST", path).size(); };

    QWidget window;
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    auto *page = new enterkeytest::EnterPage(false);
    page->path = path;
    layout->addWidget(page);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit *field = page->name->lineEdit();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, "120");
    QWidget *target = field;
    if (onButton) {
        target = page->saveButton()->button();
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }
    QTest::keyClick(target, Qt::Key_Return);
    QTRY_COMPARE(sent(), 1);
    if (held) {
        // Pressed again while the send waits: nothing sent, and not a word of "sent".
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(sent(), 1);
        QVERIFY(enterkeytest::heldBackNotices().isEmpty());
        QCOMPARE(service.release("POST", path), 1);
    }
    const bool refused = status != 200;
    QTRY_COMPARE(
        page->outcome->text(), refused ? QStringLiteral("Not saved") : QStringLiteral("Saved"));
    if (refused) {
        // Nothing stands sent: no notice, and Enter sends again.
        QVERIFY(enterkeytest::heldBackNotices().isEmpty());
        QTest::keyClick(target, Qt::Key_Return);
        QTRY_COMPARE(sent(), 2);
        QVERIFY(enterkeytest::heldBackNotices().isEmpty());
        return;
    }
    QVERIFY(enterkeytest::heldBackNotices().isEmpty());

    if (followUpRefused) {
        // Said while every change of the press stood confirmed; a later step of it refused, it
        // goes at once (long before its own 4 s), and Enter sends again.
        QTest::keyClick(target, Qt::Key_Return);
        QTRY_COMPARE(enterkeytest::heldBackNotices().size(), 1);
        page->sendFollowUp(followUp);
        QVERIFY(service.waitForRequests("POST", followUp, 1));
        QCOMPARE(service.release("POST", followUp), 1);
        QTRY_COMPARE(page->outcome->text(), QStringLiteral("Saved, Not followed"));
        QTRY_VERIFY_WITH_TIMEOUT(enterkeytest::heldBackNotices().isEmpty(), 1000);
        QTest::keyClick(target, Qt::Key_Return);
        QTRY_COMPARE(sent(), 2);
        return;
    }

    enterkeytest::NoticeShows shows;
    // Held down: the system repeats it, flagged as a repeat or not.
    QTest::keyPress(target, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        QTest::keyPress(target, Qt::Key_Return);
        enterkeytest::sendEnter(target, true);
    }
    QTest::keyRelease(target, Qt::Key_Return);
    QTRY_COMPARE(enterkeytest::heldBackNotices().size(), 1);
    QLabel *notice = enterkeytest::heldBackNotices().constFirst();
    QCOMPARE(
        notice->text(), QStringLiteral("Already sent. Change a value, or click to send it again."));
    QCOMPARE(shows.count, 1);
    QCOMPARE(sent(), 1);
    // Beside the button, covering nothing a user types in or presses.
    const QRect noticeRect(notice->mapTo(&window, QPoint()), notice->size());
    QVERIFY(window.rect().contains(noticeRect));
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus && !w->isAncestorOf(notice))
            QVERIFY2(!QRect(w->mapTo(&window, QPoint()), w->size()).intersects(noticeRect),
                qPrintable(pagekit::describe(w)));
    }

    // Pressed again: the same notice, not a second one.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(enterkeytest::heldBackNotices().size(), 1);
    QCOMPARE(sent(), 1);

    // A value changed: the notice goes, and Enter sends.
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_5);
    QTRY_VERIFY(enterkeytest::heldBackNotices().isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(sent(), 2);
    if (held)
        QCOMPARE(service.release("POST", path), 1);
    QTRY_COMPARE(page->outcome->text(), QStringLiteral("Saved, Saved"));
    QVERIFY(enterkeytest::heldBackNotices().isEmpty());
}

void TestEnterKey::aDoubleEnterThatClosesADialog_data()
{
    QTest::addColumn<QString>("close"); // how the dialog's "Save" is pressed: "enter", "click"
    QTest::addColumn<QString>("second"); // the key after the close: "click", "held", "key"
                                         // (another key first)
    QTest::addColumn<int>("afterMs"); // when, after the first press, on the press clock
    QTest::addColumn<int>("opened"); // times the opener opened the dialog, in all

    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::newRow("a second Enter 150 ms later") << "enter" << "click" << 150 << 1;
    QTest::newRow("a second Enter after the double-click interval")
        << "enter" << "click" << interval + 100 << 2;
    QTest::newRow("the key held down through the close") << "enter" << "held" << 150 << 1;
    QTest::newRow("a click closed it, then Enter 150 ms later") << "click" << "click" << 150 << 2;
    QTest::newRow("another key after the close, then Enter 150 ms later")
        << "enter" << "key" << 150 << 2;
}

// Enter in a dialog's field presses "Save", which closes the dialog at once (a service faster
// than a key's bounce); a second Enter within the double-click interval is the same press and
// presses nothing in the window under it, where the focus is back on the button that opened the
// dialog. A later Enter, or one after a dialog closed by a click, presses that button.
void TestEnterKey::aDoubleEnterThatClosesADialog()
{
    QFETCH(QString, close);
    QFETCH(QString, second);
    QFETCH(int, afterMs);
    QFETCH(int, opened);

    step_ = 0; // the clock moves only as the test says
    now_ += 1000;
    QWidget window;
    window.resize(600, 400);
    auto *layout = new QVBoxLayout(&window);
    auto *opener = new QPushButton(QStringLiteral("New Food Vat"));
    layout->addWidget(opener);
    int opens = 0;
    QPointer<QDialog> dialog;
    connect(opener, &QPushButton::clicked, &window, [&] {
        ++opens;
        dialog = new QDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *rows = new QVBoxLayout(dialog);
        auto *vat = new QLineEdit;
        auto *save = new QPushButton(QStringLiteral("Save"));
        save->setAutoDefault(false);
        rows->addWidget(vat);
        rows->addWidget(save);
        connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
        new EnterKey(dialog, save);
        dialog->open();
    });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    opener->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), opener);
    QTest::keyClick(opener, Qt::Key_Return);
    QTRY_VERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit *vat = dialog->findChild<QLineEdit *>();
    vat->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), vat);
    QTest::keyClicks(vat, "14");

    now_ += 1000;
    if (close == "enter") {
        if (second == "held")
            QTest::keyPress(vat, Qt::Key_Return);
        else
            QTest::keyClick(vat, Qt::Key_Return);
    } else {
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
    }
    QTRY_VERIFY(!dialog);
    // The window under it takes the keys again, on the button that had them.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), opener);

    now_ += afterMs;
    if (second == "held") {
        // The system's repeats reach the window under the closed dialog, not flagged as
        // repeats (the window never saw the key go down), then flagged; then the release.
        QTest::keyPress(opener, Qt::Key_Return);
        QTest::keyPress(opener, Qt::Key_Return);
        enterkeytest::sendEnter(opener, true);
        QTest::keyRelease(opener, Qt::Key_Return);
    } else {
        if (second == "key") // the user acts anew: the Enter after it is meant
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(opens, opened);
    QCOMPARE(bool(dialog), opened == 2);

    // Whatever came before, a later Enter works as usual.
    if (dialog)
        dialog->reject();
    QTRY_VERIFY(!dialog);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), opener);
    now_ += 1000;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(opens, opened + 1);
    QTRY_VERIFY(dialog && dialog->isVisible());
    dialog->reject();
}

void TestEnterKey::aDoubleEnterThatOpensAWindow_data()
{
    QTest::addColumn<QString>("opens"); // what the first Enter opens
    QTest::addColumn<QString>("second"); // "bounce": Enter 150 ms later; "later": after the
                                         // double-click interval; "key": another key, then Enter
                                         // 150 ms later
    for (const char *opens :
        {"a row's edit dialog", "the time picker", "the date picker", "a drop-down's list"}) {
        QTest::addRow("%s, a second Enter 150 ms later", opens) << opens << "bounce";
        QTest::addRow("%s, a second Enter after the interval", opens) << opens << "later";
        QTest::addRow("%s, another key, then Enter 150 ms later", opens) << opens << "key";
    }
}

// The first Enter opens a window over the form: the edit dialog of the focused row (its Save
// closes it), Time's picker, Date's picker, a drop-down's list. A second Enter within the
// double-click interval is the same press: it presses nothing in that window (no save, the
// picker still open on its own time, the list still open), and the fields show what they
// showed. An Enter after the interval, or after another key, does what Enter does there.
void TestEnterKey::aDoubleEnterThatOpensAWindow()
{
    QFETCH(QString, opens);
    QFETCH(QString, second);

    step_ = 0; // the clock moves only as the test says
    now_ += 1000;
    Clock::setNow(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
    const auto realClock = qScopeGuard([] { Clock::setNow({}); });
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    QWidget window;
    window.resize(700, 500);
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QPushButton(QStringLiteral("Edit \"Drinks\""));
    layout->addWidget(edit);
    int saves = 0;
    QPointer<QDialog> dialog;
    QPointer<QLineEdit> name;
    connect(edit, &QPushButton::clicked, &window, [&] {
        dialog = new QDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *rows = new QVBoxLayout(dialog);
        name = new QLineEdit(QStringLiteral("Drinks"));
        auto *save = new QPushButton(QStringLiteral("Save"));
        save->setAutoDefault(false);
        rows->addWidget(name);
        rows->addWidget(save);
        connect(save, &QPushButton::clicked, dialog, [&] {
            ++saves;
            dialog->accept();
        });
        new EnterKey(dialog, save);
        dialog->open();
    });
    TextFromPage *time = nullptr;
    time = new TextFromPage(
        {.name = QStringLiteral("Time"), .initialValue = QStringLiteral("9:15 PM"), .onPick = [&] {
             TimePicker::pick(&window, {}, [&](std::optional<QTime> picked) {
                 if (picked)
                     time->setText(timeofday::text(*picked));
             });
         }});
    layout->addWidget(time);
    TextFromPage *date = nullptr;
    date = new TextFromPage(
        {.name = QStringLiteral("Date"), .initialValue = QStringLiteral("2024-3-5"), .onPick = [&] {
             DatePicker::pick(&window, {}, [&](std::optional<QDate> picked) {
                 if (picked)
                     date->setText(isodate::unpadded(*picked));
             });
         }});
    layout->addWidget(date);
    auto *table = new DropdownTextFrom({.name = QStringLiteral("Table"),
        .items = {QStringLiteral("A1"), QStringLiteral("A2")},
        .selectedItem = QStringLiteral("A2")});
    layout->addWidget(table);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *opener = edit;
    if (opens == "the time picker")
        opener = time->lineEdit();
    else if (opens == "the date picker")
        opener = date->lineEdit();
    else if (opens == "a drop-down's list")
        opener = table;
    opener->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget()
        && (QApplication::focusWidget() == opener
            || opener->isAncestorOf(QApplication::focusWidget())));

    // What the window shows, and whether it is still open; what the fields show.
    const auto open = [&] {
        if (opens == "a row's edit dialog")
            return dialog && dialog->isVisible();
        if (opens == "a drop-down's list")
            return QApplication::activePopupWidget() != nullptr;
        return qobject_cast<PickerDialog *>(QApplication::activeModalWidget()) != nullptr;
    };
    const auto untouched = [&] {
        return saves == 0 && (!name || name->text() == QLatin1String("Drinks"))
            && time->text() == QLatin1String("9:15 PM") && date->text() == QLatin1String("2024-3-5")
            && table->currentChoice() == QLatin1String("A2");
    };
    // What an Enter in the window did.
    const auto acted = [&] {
        if (opens == "a row's edit dialog")
            return !dialog && saves == 1;
        if (opens == "the time picker")
            return !open() && time->text() == QLatin1String("10:30 AM");
        if (opens == "the date picker")
            return !open() && date->text() == QLatin1String("2024-5-17");
        return !open() && table->currentChoice() == QLatin1String("A2");
    };
    // Return or Enter as the keyboard sends it: to the window that takes the keys.
    const auto enter = [] {
        QWidget *to = QApplication::activePopupWidget();
        if (!to)
            to = QApplication::activeModalWidget();
        if (!to)
            to = QApplication::activeWindow();
        pagekit::keys(to, QStringLiteral("Enter"));
    };

    enter();
    QTRY_VERIFY(open());
    if (QApplication::activeModalWidget())
        QVERIFY(QTest::qWaitForWindowActive(QApplication::activeModalWidget()));
    QVERIFY(untouched());

    if (second == "key") {
        // The clerk acts anew in the window: the Enter after it is meant.
        now_ += 50;
        QWidget *to = QApplication::activePopupWidget();
        if (!to)
            to = QApplication::activeWindow();
        QTest::keyClick(to->windowHandle(), Qt::Key_Shift);
        now_ += 100;
    } else {
        now_ += second == "later" ? interval + 100 : 150;
    }
    enter();
    if (second == "bounce") {
        QVERIFY2(open(), "the second Enter closed the window");
        QVERIFY2(untouched(), "the second Enter pressed something in the window");
        // The clerk's own Enter, after the interval, does what Enter does there.
        now_ += interval + 100;
        enter();
    }
    QTRY_VERIFY2(acted(), "an Enter of its own did nothing in the window");
}

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
