// The date picker of the forms: scripted answers for tests, the real dialog's limits, starting
// date and buttons, and that an answer never reaches a page that has gone.

#include "support/testenv.h"
#include "ui/datepicker.h"
#include "ui/seams.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// What the pickers answered, in order; "cancelled" for nothing.
struct Answers {
    QStringList log;
    // The returned callback keeps a pointer to this object and appends to its log, so an Answers
    // must outlive every pick that was given one of its callbacks.
    DatePicker::Done done()
    {
        return [this](std::optional<QDate> picked) {
            log.append(picked ? picked->toString(Qt::ISODate) : QStringLiteral("cancelled"));
        };
    }
};

} // namespace

class TestDatePicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        DatePicker::reset();
        Clock::setToday(QDate(2024, 3, 7));
        // A fresh window for every test, so a test may destroy its page without affecting the next
        // one.
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        window_->show();
        page_ = new QWidget(window_.get());
    }
    void cleanup()
    {
        // Deleting the window also deletes the page, if the test has not already done so, and
        // whatever else is still parented below it.
        window_.reset();
        DatePicker::reset();
        Clock::setNow(QDateTime());
    }

    void scriptedAnswersComeInOrderAfterPick();
    void answerDroppedWhenPageGone();
    void dialogOpensWithinLimits_data();
    void dialogOpensWithinLimits();
    void dialogButtons_data();
    void dialogButtons();
    void dialogClosesWithPage();

private:
    // The search is recursive, so it finds the dialog at any depth below the window. It gives null
    // when there is none, which the scripted test relies on.
    DatePickerDialog *openDialog() const { return window_->findChild<DatePickerDialog *>(); }

    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its child. A test may still delete it directly, because a dying QWidget
    // removes itself from its parent; the pointer then dangles until init() sets it again.
    QWidget *page_ = nullptr;
};

void TestDatePicker::scriptedAnswersComeInOrderAfterPick()
{
    const DatePicker::Options first {QDate(2024, 3, 7), QDate(2000, 1, 1), QDate(5000, 1, 1)};
    const DatePicker::Options second {QDate(), QDate(2020, 1, 1), QDate()};
    DatePicker::setNextAnswer(QDate(2024, 3, 9));
    // An empty answer is queued as a cancellation. That differs from queuing nothing, in which
    // case pick() opens the real dialog, as the later tests show.
    DatePicker::setNextAnswer(std::nullopt);

    Answers answers;
    DatePicker::pick(page_, first, answers.done());
    DatePicker::pick(page_, second, answers.done());
    // Like a user's click, the answer comes after pick() has returned.
    QVERIFY(answers.log.isEmpty());
    QTRY_COMPARE(answers.log, (QStringList {"2024-03-09", "cancelled"}));
    // The options are recorded as they were passed: the null dates in the second request must come
    // back still null, not replaced by today or by a limit.
    QCOMPARE(DatePicker::requests(), (QList<DatePicker::Options> {first, second}));
    QVERIFY(!openDialog());
}

void TestDatePicker::answerDroppedWhenPageGone()
{
    DatePicker::setNextAnswer(QDate(2024, 3, 9));
    bool called = false;
    DatePicker::pick(page_, {}, [&called](std::optional<QDate>) { called = true; });
    delete page_;
    // Runs the event loop so that a pending answer gets its chance to arrive. Without the wait the
    // check would pass trivially, since scripted answers never come during pick().
    QTest::qWait(20);
    QVERIFY(!called);
}

void TestDatePicker::dialogOpensWithinLimits_data()
{
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("shown");

    QTest::newRow("given date") << QDate(2031, 5, 20) << QDate(2031, 5, 20);
    // init() pins the clock to 2024-03-07, so the expected date does not depend on the day the
    // test runs.
    QTest::newRow("no date: today from the clock") << QDate() << QDate(2024, 3, 7);
    QTest::newRow("before the first date") << QDate(1999, 12, 31) << QDate(2000, 1, 1);
    // One day past the limit is enough to be pulled back: 5000-01-02 opens at 5000-01-01.
    QTest::newRow("after the last date") << QDate(5000, 1, 2) << QDate(5000, 1, 1);
}

void TestDatePicker::dialogOpensWithinLimits()
{
    QFETCH(QDate, initial);
    QFETCH(QDate, shown);

    Answers answers;
    DatePicker::pick(page_, {initial, QDate(2000, 1, 1), QDate(5000, 1, 1)}, answers.done());
    DatePickerDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->calendar()->selectedDate(), shown);
    QCOMPARE(dialog->calendar()->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(dialog->calendar()->maximumDate(), QDate(5000, 1, 1));
    QCOMPARE(dialog->okButton()->text(), "OK");
    QCOMPARE(dialog->cancelButton()->text(), "CANCEL");
    // A date outside the limits cannot be chosen.
    dialog->calendar()->setSelectedDate(QDate(1990, 6, 1));
    // The calendar moves an outside date to the nearest limit instead of ignoring it, so
    // 1990-06-01 selects 2000-01-01.
    QCOMPARE(dialog->calendar()->selectedDate(), QDate(2000, 1, 1));
}

void TestDatePicker::dialogButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answered");

    // The expected day differs from the starting date, 2024-03-07, so an answer of 2024-03-21
    // proves that the current selection is reported.
    QTest::newRow("OK") << "ok" << QStringList {"2024-03-21"};
    QTest::newRow("CANCEL") << "cancel" << QStringList {"cancelled"};
    QTest::newRow("Escape") << "escape" << QStringList {"cancelled"};
    QTest::newRow("double click or Enter on a day") << "activate" << QStringList {"2024-03-21"};
}

void TestDatePicker::dialogButtons()
{
    QFETCH(QString, action);
    QFETCH(QStringList, answered);

    Answers answers;
    DatePicker::pick(
        page_, {QDate(2024, 3, 7), QDate(2000, 1, 1), QDate(5000, 1, 1)}, answers.done());
    // QPointer turns null when the dialog is destroyed, which lets the end of the test watch for
    // the deletion.
    QPointer<DatePickerDialog> dialog = openDialog();
    QVERIFY(dialog);
    dialog->calendar()->setSelectedDate(QDate(2024, 3, 21));
    if (action == "ok")
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else if (action == "cancel")
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else if (action == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        Q_EMIT dialog->calendar()->activated(QDate(2024, 3, 21));
    // Compared without waiting: unlike a scripted answer, the dialog's answer arrives while the
    // click, key or signal is being handled. Comparing the whole list also catches a second answer
    // for one action.
    QCOMPARE(answers.log, answered);
    QTRY_VERIFY(!dialog); // it deletes itself once closed
}

void TestDatePicker::dialogClosesWithPage()
{
    bool called = false;
    DatePicker::pick(page_, {}, [&called](std::optional<QDate>) { called = true; });
    QPointer<DatePickerDialog> dialog = openDialog();
    QVERIFY(dialog);
    delete page_;
    QTRY_VERIFY(!dialog);
    // Checked only after the dialog has gone, so its closing is covered too. Losing the page must
    // not count as a cancellation, whereas Escape does report one.
    QVERIFY(!called);
}

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
