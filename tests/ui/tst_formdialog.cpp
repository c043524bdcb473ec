// The plain dialog with a form: its size and button row, its form, every way it closes, and its
// buttons showing a send that waits.
#include "core/serviceclient.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/pressgate.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(FormDialog::ButtonRow)

class TestFormDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 600);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        page_ = new QWidget(window_.get());
    }
    void cleanup()
    {
        for (FormDialog *dialog : FormDialog::openDialogs())
            delete dialog;
        window_.reset();
    }

    void size_data();
    void size();
    void buttonRow_data();
    void buttonRow();
    void formValidatesItsOwnFields();
    void growsWithAnErrorLine();
    void textRowsLineUp();
    void closing_data();
    void closing();
    void enterPressesTheMainButton_data();
    void enterPressesTheMainButton();
    void aSendThatWaitsDimsItsButton_data();
    void aSendThatWaitsDimsItsButton();

private:
    // A dialog over the page with one required field and "Save" (counting presses) and "Cancel".
    FormDialog *makeDialog(const FormDialog::Options &options);

    std::unique_ptr<QWidget> window_;
    QWidget *page_ = nullptr;
    int saves_ = 0;
};

FormDialog *TestFormDialog::makeDialog(const FormDialog::Options &options)
{
    saves_ = 0;
    auto *dialog = new FormDialog(page_, options);
    TextFromPage::Options name;
    name.name = QStringLiteral("Name");
    name.hinttext = QStringLiteral("name");
    name.validator = requiredTextValidator;
    dialog->addWidget(new TextFromPage(name));
    dialog->addButton(QStringLiteral("Save"), [this] { ++saves_; });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    dialog->open();
    [&] { QTRY_VERIFY(dialog->isVisible()); }();
    return dialog;
}

void TestFormDialog::size_data()
{
    QTest::addColumn<QSizeF>("fraction");
    QTest::addColumn<bool>("fillsFraction");

    QTest::newRow("half the width, three tenths of the height") << QSizeF(0.5, 0.3) << true;
    QTest::newRow("fitted to its content") << QSizeF() << false;
    QTest::newRow("a fraction too small for the content") << QSizeF(0.1, 0.05) << false;
}

void TestFormDialog::size()
{
    QFETCH(QSizeF, fraction);
    QFETCH(bool, fillsFraction);

    FormDialog *dialog
        = makeDialog({.title = QStringLiteral("New Bank Type"), .windowFraction = fraction});
    // The dialog covers the window; the panel stands in its middle.
    QCOMPARE(dialog->geometry(), window_->geometry());
    const QRect panel = dialog->panel()->geometry();
    QCOMPARE(panel.center().x(), dialog->rect().center().x());
    QVERIFY(qAbs(panel.center().y() - dialog->rect().center().y()) <= 1);
    if (fillsFraction)
        QCOMPARE(panel.size(), QSize(500, 180).expandedTo(dialog->panel()->minimumSizeHint()));
    // Never smaller than what its content needs.
    QVERIFY(panel.height() >= dialog->panel()->minimumSizeHint().height());
    QVERIFY(panel.width() >= dialog->panel()->minimumSizeHint().width());
    if (fraction.isEmpty())
        QCOMPARE(panel.width(), qMax(1000 / 3, dialog->panel()->sizeHint().width()));
    QCOMPARE(dialog->titleLabel()->text(), "New Bank Type");
    QCOMPARE(dialog->titleLabel()->textFormat(), Qt::PlainText);
}

void TestFormDialog::buttonRow_data()
{
    QTest::addColumn<FormDialog::ButtonRow>("row");
    QTest::newRow("centred") << FormDialog::ButtonRow::Centred;
    QTest::newRow("at the right end") << FormDialog::ButtonRow::AtEnd;
}

void TestFormDialog::buttonRow()
{
    QFETCH(FormDialog::ButtonRow, row);
    FormDialog *dialog = makeDialog(
        {.title = QStringLiteral("T"), .windowFraction = QSizeF(0.5, 0.3), .buttons = row});
    QPushButton *save = dialog->button("Save");
    QPushButton *cancel = dialog->button("Cancel");
    QVERIFY(save && cancel);
    QVERIFY(!dialog->button("Ok"));
    const int left = save->mapTo(dialog->panel(), QPoint()).x();
    const int right
        = dialog->panel()->width() - cancel->mapTo(dialog->panel(), QPoint()).x() - cancel->width();
    QCOMPARE(cancel->mapTo(dialog->panel(), QPoint()).x() - (left + save->width()), 10);
    if (row == FormDialog::ButtonRow::Centred)
        QVERIFY(qAbs(left - right) <= 1);
    else
        QVERIFY(left > right + 100);
}

void TestFormDialog::formValidatesItsOwnFields()
{
    // A field of the page's own form is not one of the dialog's, and the other way round.
    auto *pageForm = new Form(page_);
    TextFromPage::Options options;
    options.name = QStringLiteral("Page field");
    options.validator = requiredTextValidator;
    auto *pageField = new TextFromPage(options, pageForm);
    FormDialog *dialog = makeDialog({.title = QStringLiteral("T")});
    QCOMPARE(dialog->form()->fields().size(), 1);
    QVERIFY(!dialog->form()->validate());
    QVERIFY(!pageField->isInvalid());
    auto *field = dialog->findChild<TextFromPage *>();
    QTest::keyClicks(field->lineEdit(), "City Bank");
    QVERIFY(dialog->form()->validate());
    QCOMPARE(pageForm->fields(), QList<FormField *> {pageField});
}

void TestFormDialog::growsWithAnErrorLine()
{
    // A fitted dialog whose field shows its reason under the box: the panel grows to hold the
    // line instead of squeezing the field's box.
    FormDialog *dialog = makeDialog({.title = QStringLiteral("T")});
    auto *field = dialog->findChild<TextFromPage *>();
    TextFromPage::Options options = field->options();
    options.validator = [](const QString &) { return std::optional<QString>("Enter Food Type"); };
    field->setOptions(options);
    field->setShowsErrorText(true);
    const int boxHeight = field->lineEdit()->parentWidget()->height();
    const int panelHeight = dialog->panel()->height();

    QVERIFY(!dialog->form()->validate());
    QTRY_VERIFY(field->errorLine()->isVisible());
    QTRY_VERIFY(dialog->panel()->height() > panelHeight);
    QCOMPARE(field->lineEdit()->parentWidget()->height(), boxHeight);
    QVERIFY(dialog->panel()->height() >= dialog->panel()->minimumSizeHint().height());
}

void TestFormDialog::textRowsLineUp()
{
    // Rows of a label and a box: the boxes start in one column whatever their labels' widths.
    auto *dialog = new FormDialog(page_, {.title = QStringLiteral("New Package")});
    TextFromPage *name = dialog->addTextRow(QStringLiteral("name"), {});
    TextFromPage *duration = dialog->addTextRow(QStringLiteral("Duration"), {});
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    const auto left = [dialog](TextFromPage *field) {
        return field->lineEdit()->mapTo(dialog, QPoint()).x();
    };
    QTRY_VERIFY(duration->lineEdit()->isVisible());
    QCOMPARE(left(name), left(duration));
    // Each label still stands left of its box.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text() == "name" || label->text() == "Duration")
            QVERIFY(label->mapTo(dialog, QPoint(label->width(), 0)).x() <= left(name));
    }
}

void TestFormDialog::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closesOnClickOutside");
    QTest::addColumn<bool>("closesOnEscape");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Cancel") << "cancel" << true << true << true;
    QTest::newRow("a click outside") << "outside" << true << true << true;
    QTest::newRow("a click outside, not allowed") << "outside" << false << true << false;
    QTest::newRow("a click on the panel") << "panel" << true << true << false;
    QTest::newRow("Escape") << "escape" << true << true << true;
    QTest::newRow("Escape, not allowed") << "escape" << true << false << false;
    QTest::newRow("the page closes it") << "accept" << false << false << true;
    QTest::newRow("the page goes") << "page" << false << false << true;
}

void TestFormDialog::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, closesOnClickOutside);
    QFETCH(bool, closesOnEscape);
    QFETCH(bool, closes);

    QPointer<FormDialog> dialog = makeDialog({.title = QStringLiteral("T"),
        .windowFraction = QSizeF(0.5, 0.3),
        .closesOnClickOutside = closesOnClickOutside,
        .closesOnEscape = closesOnEscape});
    QSignalSpy closed(dialog.data(), &FormDialog::closed);
    if (how == "cancel")
        QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
    else if (how == "outside")
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    else if (how == "panel")
        QTest::mouseClick(
            dialog, Qt::LeftButton, {}, dialog->panel()->geometry().topLeft() + QPoint(2, 2));
    else if (how == "escape")
        QTest::keyClick(dialog->findChild<TextFromPage *>()->lineEdit(), Qt::Key_Escape);
    else if (how == "accept")
        dialog->accept();
    else
        delete page_;

    // Closing because the page went says nothing: the page could not hear it.
    const int signalled = closes && how != "page" ? 1 : 0;
    QCOMPARE(closed.count(), signalled);
    QCOMPARE(FormDialog::openDialogs().isEmpty(), closes);
    QCOMPARE(saves_, 0);
    if (closes) {
        QVERIFY(!dialog->isVisible());
        QTRY_VERIFY(dialog.isNull()); // it deletes itself
        QCOMPARE(closed.count(), signalled);
    } else {
        QVERIFY(dialog->isOpen());
        QVERIFY(dialog->isVisible());
    }
}

// Enter in a field presses the dialog's main button, the first added ("Save"), as a click does:
// never "Cancel", whether added first or last. Enter on a focused "Cancel" presses "Cancel", as
// on any focused button: the dialog closes and nothing is saved.
void TestFormDialog::enterPressesTheMainButton_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Return") << false << false;
    QTest::newRow("keypad Enter") << false << true;
    QTest::newRow("Cancel added first") << true << false;
}

void TestFormDialog::enterPressesTheMainButton()
{
    QFETCH(bool, cancelFirst);
    QFETCH(bool, keypad);
    // Each press a second after the one before: no press is dropped as the second of a double.
    PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; });
    const auto restoreClock = qScopeGuard([] { PressGate::setClock({}); });

    saves_ = 0;
    auto *dialog = new FormDialog(page_, {.title = QStringLiteral("T")});
    auto *field = new TextFromPage({.name = QStringLiteral("Name")});
    dialog->addWidget(field);
    if (cancelFirst)
        dialog->addCloseButton(QStringLiteral("Cancel"));
    dialog->addButton(QStringLiteral("Save"), [this] { ++saves_; });
    if (!cancelFirst)
        dialog->addCloseButton(QStringLiteral("Cancel"));
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy closed(dialog, &FormDialog::closed);

    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), field->lineEdit());
    QTest::keyClicks(field->lineEdit(), "x");
    QTest::keyClick(field->lineEdit(), keypad ? Qt::Key_Enter : Qt::Key_Return,
        keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(saves_, 1);
    QCOMPARE(closed.count(), 0); // "Save" here does not close it

    dialog->button("Cancel")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->button("Cancel"));
    QTest::keyClick(dialog->button("Cancel"), Qt::Key_Return);
    QCOMPARE(saves_, 1);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
}

void TestFormDialog::aSendThatWaitsDimsItsButton_data()
{
    QTest::addColumn<QString>("button"); // "Save", the main button; "Approve", a second one
    QTest::addColumn<bool>("byEnter"); // Enter in the field, else a click
    QTest::addColumn<int>("status"); // the answer after the wait; 0: dropped
    QTest::addColumn<bool>("pageDims"); // the page disables the button itself, and keeps it so
    QTest::newRow("Save clicked, 200") << "Save" << false << 200 << false;
    QTest::newRow("Save by Enter, 500") << "Save" << true << 500 << false;
    QTest::newRow("Save clicked, dropped") << "Save" << false << 0 << false;
    QTest::newRow("a second button, 422") << "Approve" << false << 422 << false;
    QTest::newRow("the page dims it itself") << "Save" << false << 200 << true;
}

// A press of a dialog's button that sends a change: while the service takes its time the
// button is disabled (it shows the send waits, and takes no second press), and it comes back
// once the answer is in, whatever it was. A page that disables the button itself decides when
// it comes back.
void TestFormDialog::aSendThatWaitsDimsItsButton()
{
    QFETCH(QString, button);
    QFETCH(bool, byEnter);
    QFETCH(int, status);
    QFETCH(bool, pageDims);
    PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; });
    const auto restoreClock = qScopeGuard([] { PressGate::setClock({}); });

    TestService service;
    QVERIFY(service.isListening());
    service.pointClientHere();
    const QString path = QStringLiteral("/api/hall-categories");
    service.reply("POST", path, status == 0 ? 200 : status, R"({"message":"Done"})",
        {.held = true, .drop = status == 0});

    auto *dialog = new FormDialog(page_, {.title = QStringLiteral("New Hall Category")});
    auto *field = new TextFromPage({.name = QStringLiteral("Name")});
    dialog->addWidget(field);
    int answers = 0;
    const auto send = [&, dialog](const QString &pressed) {
        if (pageDims)
            dialog->button(pressed)->setEnabled(false);
        ServiceClient::instance().send(ServiceRequest::post(path, Json {{"name", "Gold"}}), dialog,
            [&answers](const ServiceReply &) { ++answers; });
    };
    dialog->addButton(QStringLiteral("Save"), [send] { send(QStringLiteral("Save")); });
    dialog->addButton(QStringLiteral("Approve"), [send] { send(QStringLiteral("Approve")); });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QPushButton *pressed = dialog->button(button);
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), field->lineEdit());
    QTest::keyClicks(field->lineEdit(), "Gold");

    if (byEnter)
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    else
        QTest::mouseClick(pressed, Qt::LeftButton);
    QVERIFY(service.waitForRequests("POST", path, 1));
    QVERIFY2(!pressed->isEnabled(), "the button does not show that its send waits");
    // A second press meanwhile sends nothing.
    QTest::mouseClick(pressed, Qt::LeftButton);
    if (pressed == dialog->button(QStringLiteral("Save")))
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QCOMPARE(service.release("POST", path), 1);
    QTRY_COMPARE(answers, 1);
    QCOMPARE(service.requests("POST", path).size(), 1);
    if (pageDims) {
        // (What the answer brings is handled in the turns after it.)
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(!pressed->isEnabled(), "the button came back before the page said so");
    } else {
        QTRY_VERIFY2(pressed->isEnabled(), "the button stays disabled after the answer");
    }
    QVERIFY(dialog->button(QStringLiteral("Cancel"))->isEnabled());
}

QTEST_MAIN(TestFormDialog)
#include "tst_formdialog.moc"
