// The time picker of the forms: scripted answers for tests, the real dialog's starting time,
// controls and buttons, and that an answer never reaches a page that has gone.

#include "support/testenv.h"
#include "ui/seams.h"
#include "ui/timepicker.h"

#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// What the pickers answered, in order; "cancelled" for nothing.
struct Answers {
    QStringList log;
    // The callback holds a pointer to this object, so the Answers must stay alive and in place
    // until the last answer has arrived. One object can serve several picks, whose answers then
    // share one log.
    TimePicker::Done done()
    {
        return [this](std::optional<QTime> picked) {
            // Seconds are written out so that a time taken over with its seconds would show up:
            // the clock stands at 21:15:42, and an unchanged dialog must answer 21:15:00.
            log.append(picked ? picked->toString(QStringLiteral("HH:mm:ss"))
                              : QStringLiteral("cancelled"));
        };
    }
};

} // namespace

// Each test calls pick() on a page inside a shown window. With an answer queued by setNextAnswer()
// the picker replies from the script; with none queued it opens the real dialog, which the tests
// look up under the window and operate with mouse and keys. The clock is fixed for each test, so a
// pick without a time starts from a known moment.
class TestTimePicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        TimePicker::reset();
        // An evening time with seconds tests two things at once: 21 must become 9 PM, and the 42
        // seconds must be dropped.
        Clock::setNow(QDateTime(QDate(2024, 3, 7), QTime(21, 15, 42)));
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        window_->show();
        page_ = new QWidget(window_.get());
    }
    void cleanup()
    {
        // Destroying the window also destroys the page and a dialog still open below it, so
        // nothing carries over to the next test.
        window_.reset();
        TimePicker::reset();
        Clock::setNow(QDateTime());
    }

    void scriptedAnswersComeInOrderAfterPick();
    void answerDroppedWhenPageGone();
    void dialogOpensOnTime_data();
    void dialogOpensOnTime();
    void dialogAnswers_data();
    void dialogAnswers();
    void dialogClosesWithPage();

private:
    // The search goes through all descendants of the window and gives null when no dialog is
    // there, which is also how a test proves that none was opened.
    TimePickerDialog *openDialog() const { return window_->findChild<TimePickerDialog *>(); }

    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its child. A test may delete it early, since a QObject leaves its
    // parent's child list when destroyed and the window then doesn't delete it again.
    QWidget *page_ = nullptr;
};

void TestTimePicker::scriptedAnswersComeInOrderAfterPick()
{
    const TimePicker::Options first {QTime(9, 0)};
    const TimePicker::Options second {};
    TimePicker::setNextAnswer(QTime(14, 30));
    TimePicker::setNextAnswer(std::nullopt);

    Answers answers;
    TimePicker::pick(page_, first, answers.done());
    TimePicker::pick(page_, second, answers.done());
    // Nothing has run the event loop yet, so an entry here would mean that pick() called back
    // before it returned.
    QVERIFY(answers.log.isEmpty());
    QTRY_COMPARE(answers.log, (QStringList {"14:30:00", "cancelled"}));
    // Both requests are recorded with their options, including the second, whose answer was a
    // cancel.
    QCOMPARE(TimePicker::requests(), (QList<TimePicker::Options> {first, second}));
    QVERIFY(!openDialog());
}

void TestTimePicker::answerDroppedWhenPageGone()
{
    TimePicker::setNextAnswer(QTime(14, 30));
    bool called = false;
    TimePicker::pick(page_, {}, [&called](std::optional<QTime>) { called = true; });
    delete page_;
    // The wait lets an answer already queued run. Without it the check below would pass simply
    // because the event loop had no turn.
    QTest::qWait(20);
    QVERIFY(!called);
}

void TestTimePicker::dialogOpensOnTime_data()
{
    QTest::addColumn<QTime>("initial");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("pm");

    // The null QTime makes the picker read the clock: 21:15:42 gives hour 9, minutes 15 and PM.
    QTest::newRow("no time: now from the clock, seconds dropped") << QTime() << 9 << "15" << true;
    QTest::newRow("given morning time") << QTime(9, 5) << 9 << "05" << false;
    // Hours run from 1 to 12, so hour 0 reads as 12 AM, while hour 12 below reads as 12 PM.
    QTest::newRow("midnight") << QTime(0, 0) << 12 << "00" << false;
    QTest::newRow("noon") << QTime(12, 0) << 12 << "00" << true;
    QTest::newRow("last minute") << QTime(23, 59) << 11 << "59" << true;
}

void TestTimePicker::dialogOpensOnTime()
{
    QFETCH(QTime, initial);
    QFETCH(int, hour);
    QFETCH(QString, minutes);
    QFETCH(bool, pm);

    Answers answers;
    TimePicker::pick(page_, {initial}, answers.done());
    TimePickerDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->hourBox()->value(), hour);
    // Compared as text because the leading zero matters: 9:05 must read "05", which the number 5
    // wouldn't show.
    QCOMPARE(dialog->minuteBox()->text(), minutes);
    QCOMPARE(dialog->pmButton()->isChecked(), pm);
    QCOMPARE(dialog->amButton()->isChecked(), !pm);
    QCOMPARE(dialog->okButton()->text(), "OK");
    QCOMPARE(dialog->cancelButton()->text(), "CANCEL");
}

void TestTimePicker::dialogAnswers_data()
{
    // Opened on 9:15 PM; the user changes something, then answers.
    QTest::addColumn<QString>("change");
    // The changes are matched by the phrases they contain, so one row can combine two, as "hour to
    // 12, am" does. A new phrase mustn't contain an existing one by accident.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answered");

    QTest::newRow("OK unchanged") << "" << "ok" << QStringList {"21:15:00"};
    QTest::newRow("Enter") << "" << "enter" << QStringList {"21:15:00"};
    QTest::newRow("AM") << "am" << "ok" << QStringList {"09:15:00"};
    QTest::newRow("hour arrow up") << "hour up" << "ok"
                                                           << QStringList {"22:15:00"};
    QTest::newRow("hour up to 12 PM is noon") << "hour to 12" << "ok" << QStringList {"12:15:00"};
    QTest::newRow("12 AM is midnight") << "hour to 12, am" << "ok" << QStringList {"00:15:00"};
    QTest::newRow("minute arrow down") << "minute down" << "ok" << QStringList {"21:14:00"};
    // Going up from 59 gives 00 and leaves the hour alone: 21:59 becomes 21:00, not 22:00.
    QTest::newRow("minutes wrap") << "minute to 59, up" << "ok" << QStringList {"21:00:00"};
    QTest::newRow("typed minutes") << "type minutes 07" << "ok" << QStringList {"21:07:00"};
    QTest::newRow("CANCEL") << "am" << "cancel" << QStringList {"cancelled"};
    QTest::newRow("Escape") << "hour up" << "escape" << QStringList {"cancelled"};
}

void TestTimePicker::dialogAnswers()
{
    QFETCH(QString, change);
    QFETCH(QString, action);
    QFETCH(QStringList, answered);

    Answers answers;
    TimePicker::pick(page_, {}, answers.done());
    // The guarded pointer turns null when the dialog is deleted, which the last check waits for.
    QPointer<TimePickerDialog> dialog = openDialog();
    QVERIFY(dialog);
    // Finds an arrow by its accessible name among the buttons sharing the box's parent. The cast
    // at the end gives both returns the same type, as the lambda's deduced return type requires.
    const auto arrow = [&](QSpinBox *box, const QString &name) {
        const auto buttons = box->parentWidget()->findChildren<QToolButton *>();
        for (QToolButton *b : buttons) {
            if (b->accessibleName() == name)
                return b;
        }
        return static_cast<QToolButton *>(nullptr);
    };
    if (change.contains("hour up"))
        QTest::mouseClick(arrow(dialog->hourBox(), "More hour"), Qt::LeftButton);
    if (change.contains("hour to 12"))
        dialog->hourBox()->setValue(12);
    if (change.contains("am"))
        QTest::mouseClick(dialog->amButton(), Qt::LeftButton);
    if (change.contains("minute down"))
        QTest::mouseClick(arrow(dialog->minuteBox(), "Less minutes"), Qt::LeftButton);
    if (change.contains("minute to 59")) {
        dialog->minuteBox()->setValue(59);
        QTest::mouseClick(arrow(dialog->minuteBox(), "More minutes"), Qt::LeftButton);
    }
    if (change.contains("type minutes")) {
        dialog->minuteBox()->setFocus();
        // With the old text selected, the typed digits replace "15" instead of being added to it.
        dialog->minuteBox()->selectAll();
        QTest::keyClicks(dialog->minuteBox(), "07");
    }

    if (action == "ok")
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else if (action == "enter")
        QTest::keyClick(dialog, Qt::Key_Return);
    else if (action == "cancel")
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
    // Compared without waiting: the answer must be there as soon as the click or key has been
    // handled. Only the dialog's deletion may take longer.
    QCOMPARE(answers.log, answered);
    QTRY_VERIFY(!dialog);
}

void TestTimePicker::dialogClosesWithPage()
{
    bool called = false;
    TimePicker::pick(page_, {}, [&called](std::optional<QTime>) { called = true; });
    QPointer<TimePickerDialog> dialog = openDialog();
    QVERIFY(dialog);
    // The window stays open, so the dialog has to follow the page and not merely its window.
    delete page_;
    QTRY_VERIFY(!dialog);
    QVERIFY(!called);
}

QTEST_MAIN(TestTimePicker)
#include "tst_timepicker.moc"
