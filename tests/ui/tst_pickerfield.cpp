// Fields filled only by a date or a time picker: they take no typing, the picker opens on a
// click or on Enter/Space, and what the picker wrote is what the form saves.

#include "core/isodate.h"
#include "core/timeofday.h"
#include "support/testenv.h"
#include "ui/datepicker.h"
#include "ui/form.h"
#include "ui/formfield.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A page with one picker field, as the booking forms hold their date and time fields: `onPick`
// opens the picker and writes the answer into the controller.
struct PickerPage {
    // The callbacks below capture `this`, so a page has to stay where it was built and must not be
    // moved.
    explicit PickerPage(const QString &picker)
        : form(std::make_unique<Form>())
        , controller(new TextController(form.get()))
    {
        TextFromPage::Options options;
        options.name = picker == "date" ? QStringLiteral("Check In") : QStringLiteral("Time");
        options.controller = controller;
        options.validator = [](const QString &text) -> std::optional<QString> {
            // An empty string is still an error, just one without words; only nullopt means the
            // text is valid. Saving through validation therefore needs a picked value.
            if (text.isEmpty())
                return QString();
            return std::nullopt;
        };
        options.onSaved = [this](const QString &text) { saved = text; };
        options.onTap = [this] { ++taps; };
        options.onPick = [this, picker] {
            // Counted before the picker opens, so a cancelled pick counts as well.
            ++picks;
            if (picker == "date")
                DatePicker::pick(form.get(), {}, [this](std::optional<QDate> d) {
                    // A cancelled picker answers with nullopt, and the controller then keeps its
                    // earlier text.
                    if (d)
                        controller->setText(isodate::unpadded(*d));
                });
            else
                TimePicker::pick(form.get(), {}, [this](std::optional<QTime> t) {
                    if (t)
                        controller->setText(timeofday::text(*t));
                });
        };
        auto *layout = new QVBoxLayout(form.get());
        field = new TextFromPage(options);
        layout->addWidget(field);
        form->resize(400, 200);
        form->show();
        // Tests send clicks and keys right after construction, so the window has to be on screen
        // by then.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Must stay declared before `controller`: members are initialised in this order, and the
    // controller is built with form.get().
    std::unique_ptr<Form> form;
    TextController *controller;
    TextFromPage *field = nullptr;
    // A marker, so that a save that never happened can be told from one that stored empty text.
    QString saved = QStringLiteral("(not saved)");
    int picks = 0;
    int taps = 0;
};

void scriptAnswer(const QString &picker, bool cancel)
{
    // Call this before the click or key that opens the picker. The answer is 5 March 2024 or
    // 21:15, or nullopt for a cancel.
    if (picker == "date")
        DatePicker::setNextAnswer(cancel ? std::nullopt : std::optional<QDate>(QDate(2024, 3, 5)));
    else
        TimePicker::setNextAnswer(cancel ? std::nullopt : std::optional<QTime>(QTime(21, 15)));
}

} // namespace

class TestPickerField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        DatePicker::reset();
        TimePicker::reset();
    }
    void cleanup()
    {
        // Clearing after each test too keeps an answer that was never used from lasting beyond the
        // test that set it.
        DatePicker::reset();
        TimePicker::reset();
    }

    void pickerOpensAndShownTextIsSaved_data();
    void pickerOpensAndShownTextIsSaved();
    void cancelKeepsText_data();
    void cancelKeepsText();
    void takesNoTyping_data();
    void takesNoTyping();
    void otherKeysOpenNothing();
    void focusShowsOnTheBox();
    void disabledFieldOpensNothing();
};

void TestPickerField::pickerOpensAndShownTextIsSaved_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");

    // Four ways to open, each with both pickers, make eight rows. Enter is the keypad key and
    // Return the main one; Qt reports them as different keys, so both need a row.
    for (const QString how : {"click", "Enter", "Return", "Space"}) {
        QTest::addRow("date, %s", qPrintable(how)) << "date" << how << "2024-3-5";
        QTest::addRow("time, %s", qPrintable(how)) << "time" << how << "9:15 PM";
    }
}

void TestPickerField::pickerOpensAndShownTextIsSaved()
{
    QFETCH(QString, picker);
    QFETCH(QString, how);
    QFETCH(QString, shown);

    PickerPage page(picker);
    scriptAnswer(picker, false);
    QLineEdit *edit = page.field->lineEdit();
    if (how == "click") {
        QTest::mouseClick(edit, Qt::LeftButton);
    } else {
        edit->setFocus();
        QTest::keyClick(edit, how == "Enter" ? Qt::Key_Enter
                : how == "Return"            ? Qt::Key_Return
                                             : Qt::Key_Space);
    }
    // One click or key press opens the picker exactly once, even though a click also brings focus
    // to the field.
    QCOMPARE(page.picks, 1);
    // In a field with onPick, a click goes to the picker and is not reported as a tap as well.
    QCOMPARE(page.taps, 0);
    // The sum over both pickers shows that only one of them opened; the text awaited next shows
    // that it was the right one.
    QCOMPARE(DatePicker::requests().size() + TimePicker::requests().size(), 1);
    QTRY_COMPARE(edit->text(), shown);

    QVERIFY(page.form->validate());
    page.form->save();
    QCOMPARE(page.saved, shown);
}

void TestPickerField::cancelKeepsText_data()
{
    QTest::addColumn<QString>("picker");
    QTest::newRow("date") << "date";
    QTest::newRow("time") << "time";
}

void TestPickerField::cancelKeepsText()
{
    QFETCH(QString, picker);
    PickerPage page(picker);
    page.controller->setText(QStringLiteral("earlier pick"));
    scriptAnswer(picker, true);
    QTest::mouseClick(page.field->lineEdit(), Qt::LeftButton);
    // A fixed wait, since there is no change to wait for: the old text would match at once, before
    // a late answer could overwrite it.
    QTest::qWait(20);
    QCOMPARE(page.picks, 1);
    QCOMPARE(page.field->text(), QStringLiteral("earlier pick"));
}

void TestPickerField::takesNoTyping_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("typing") << "type";
    QTest::newRow("backspace") << "backspace";
    QTest::newRow("paste") << "paste";
    QTest::newRow("cut") << "cut";
}

void TestPickerField::takesNoTyping()
{
    QFETCH(QString, edit);
    PickerPage page("date");
    page.controller->setText(QStringLiteral("2024-3-5"));
    QApplication::clipboard()->setText(QStringLiteral("tomorrow"));
    QLineEdit *line = page.field->lineEdit();
    line->setFocus();
    // Puts the cursor behind the last character with nothing selected, so Backspace would have the
    // "5" to delete if the field took edits.
    line->end(false);
    if (edit == "type") {
        QTest::keyClicks(line, QStringLiteral("7abc"));
    } else if (edit == "backspace") {
        QTest::keyClick(line, Qt::Key_Backspace);
    } else if (edit == "paste") {
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Cutting needs a selection; without one the key would do nothing even in an editable
        // field, and the test would prove nothing.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
    }
    // Line edit and controller are checked separately, as an edit could reach one without the
    // other; the save then confirms what the form receives.
    QCOMPARE(line->text(), QStringLiteral("2024-3-5"));
    QCOMPARE(page.controller->text(), QStringLiteral("2024-3-5"));
    page.form->save();
    QCOMPARE(page.saved, QStringLiteral("2024-3-5"));
}

void TestPickerField::otherKeysOpenNothing()
{
    // Tab moves on, arrows and letters do nothing: only Enter and Space open the picker.
    PickerPage page("time");
    QLineEdit *line = page.field->lineEdit();
    line->setFocus();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Down, Qt::Key_Escape})
        QTest::keyClick(line, key);
    QCOMPARE(page.picks, 0);
    QVERIFY(TimePicker::requests().isEmpty());
}

void TestPickerField::focusShowsOnTheBox()
{
    // No text cursor blinks in a field that takes no typing: its box shows the focus instead.
    PickerPage page("date");
    auto *box = page.field->findChild<FieldBox *>();
    QVERIFY(box);
    // Starts from a known unfocused state, as showing the page may already have given the field
    // focus. Otherwise the later check could pass without any change.
    page.field->lineEdit()->clearFocus();
    QTRY_VERIFY(!box->isFocused());
    page.field->lineEdit()->setFocus();
    QTRY_VERIFY(box->isFocused());
    page.field->lineEdit()->clearFocus();
    QTRY_VERIFY(!box->isFocused());
}

void TestPickerField::disabledFieldOpensNothing()
{
    PickerPage page("date");
    // Starts from the field's own options so that onPick stays connected. With fresh options the
    // count would be 0 for want of a callback, not because the field is disabled.
    TextFromPage::Options options = page.field->options();
    options.enabled = false;
    page.field->setOptions(options);
    QTest::mouseClick(page.field->lineEdit(), Qt::LeftButton);
    QTest::keyClick(page.field->lineEdit(), Qt::Key_Space);
    QCOMPARE(page.picks, 0);
}

QTEST_MAIN(TestPickerField)
#include "tst_pickerfield.moc"
