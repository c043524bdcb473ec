// The date and time pickers of the forms: scripted answers for tests, the real dialogs' starting
// values, limits, buttons and keys, and that an answer never reaches a page that has gone.

#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/datepicker.h"
#include "ui/seams.h"
#include "ui/timepicker.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// What the pickers answered, in order: the date as yyyy-MM-dd, the time as HH:mm:ss,
// "cancelled" for nothing.
struct Answers {
    // Both callbacks write here in the order the answers arrive. They hold a plain pointer to this
    // object, so it must stay in place and alive for as long as an answer can still come.
    QStringList log;
    DatePicker::Done date()
    {
        return [this](std::optional<QDate> picked) {
            log.append(picked ? picked->toString(Qt::ISODate) : QStringLiteral("cancelled"));
        };
    }
    TimePicker::Done time()
    {
        return [this](std::optional<QTime> picked) {
            log.append(picked ? picked->toString(QStringLiteral("HH:mm:ss"))
                              : QStringLiteral("cancelled"));
        };
    }
    // Asks the picker of `kind` ("date" or "time") with its default options.
    void pick(const QString &kind, QWidget *page)
    {
        // Every kind other than "date" goes to the time picker, so a misspelt kind in a data row
        // would quietly test the time. The empty options name no starting value, so a real dialog
        // opens on the moment the clock gives.
        if (kind == "date")
            DatePicker::pick(page, {}, date());
        else
            TimePicker::pick(page, {}, time());
    }
};

// Queues `kind`'s scripted answer: 9 March 2024 or 14:30; nothing when `cancel`.
void queueAnswer(const QString &kind, bool cancel)
{
    // Calls add up: each one queues one more answer, and later picks use them in the order queued.
    // The explicit optional gives both branches of the conditional a common type, which nullopt
    // and a bare QDate or QTime do not have.
    if (kind == "date")
        DatePicker::setNextAnswer(cancel ? std::nullopt : std::optional<QDate>(QDate(2024, 3, 9)));
    else
        TimePicker::setNextAnswer(cancel ? std::nullopt : std::optional<QTime>(QTime(14, 30)));
}

qsizetype requestCount(const QString &kind)
{
    // Counts what was asked, not what was chosen: an answered and a cancelled pick together make
    // 2.
    return kind == "date" ? DatePicker::requests().size() : TimePicker::requests().size();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row gets its own window, page
// and clock. With an answer queued, a pick needs no dialog; with none queued, the real dialog
// opens and the test finds it among the window's children.
class TestPickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        // Queued answers and recorded requests are reached through static calls and so do not
        // belong to one test. The exact comparisons of requests() need them to start empty.
        DatePicker::reset();
        TimePicker::reset();
        // The data rows are worked out from this moment: 7 March 2024 is the "today" of the date
        // dialog and 9:15 PM the start of the time dialog. The 42 seconds are there to be dropped,
        // so that an unchanged OK answers 21:15:00.
        Clock::setNow(QDateTime(QDate(2024, 3, 7), QTime(21, 15, 42)));
        window_ = std::make_unique<QWidget>();
        window_->resize(800, 600);
        window_->show();
        // The window owns the page. A test may still delete the page itself, because a deleted
        // QWidget takes itself off its parent's list and is not deleted twice.
        page_ = new QWidget(window_.get());
    }
    void cleanup()
    {
        // Destroying the window also destroys the page, if it is still there, and a dialog that a
        // test left open beneath it.
        window_.reset();
        DatePicker::reset();
        TimePicker::reset();
        Clock::setNow(QDateTime());
    }

    // Both pickers.
    void scriptedAnswersComeInOrderAfterPick_data() { kinds(); }
    void scriptedAnswersComeInOrderAfterPick();
    void answerDroppedWhenPageGone_data() { kinds(); }
    void answerDroppedWhenPageGone();
    void dialogClosesWithPage_data() { kinds(); }
    void dialogClosesWithPage();

    // The date picker.
    void dateRequestsRecorded();
    void dateDialogOpensWithinLimits_data();
    void dateDialogOpensWithinLimits();
    void dateDialogButtons_data();
    void dateDialogButtons();

    // The time picker.
    void timeDialogOpensOnTime_data();
    void timeDialogOpensOnTime();
    void timeDialogAnswers_data();
    void timeDialogAnswers();

    // The keyboard.
    void tabWalksInputsThenButtons_data();
    void tabWalksInputsThenButtons();
    void timeDialogTyped_data();
    void timeDialogTyped();
    void dateDialogKeys_data();
    void dateDialogKeys();

private:
    // Rows shared by the tests that run for both pickers. The "answer" column must match what
    // queueAnswer() queues: 9 March 2024 reads "2024-03-09" and 14:30 reads "14:30:00". Not being
    // a slot, this is not run as a test.
    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::newRow("date") << "date" << "2024-03-09";
        QTest::newRow("time") << "time" << "14:30:00";
    }
    // Searches the window's whole tree for the base type of both dialogs, and gives null when none
    // is there. A dialog that has closed but is not yet deleted would still be found.
    PickerDialog *openDialog() const { return window_->findChild<PickerDialog *>(); }

    std::unique_ptr<QWidget> window_;
    QWidget *page_ = nullptr;
};

void TestPickers::scriptedAnswersComeInOrderAfterPick()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    // An answer and then a cancellation, so that the log shows the order in which the queue is
    // used.
    queueAnswer(kind, false);
    queueAnswer(kind, true);

    Answers answers;
    answers.pick(kind, page_);
    // The second pick is made before the event loop has run, so both answers are outstanding at
    // once and neither may take the other's place.
    answers.pick(kind, page_);
    // Like a user's click, the answer comes after pick() has returned.
    QVERIFY(answers.log.isEmpty());
    // Runs the event loop until both answers are in.
    QTRY_COMPARE(answers.log, (QStringList {answer, "cancelled"}));
    QCOMPARE(requestCount(kind), 2);
    QVERIFY(!openDialog());
}

void TestPickers::answerDroppedWhenPageGone()
{
    QFETCH(QString, kind);
    queueAnswer(kind, false);
    Answers answers;
    answers.pick(kind, page_);
    // pick() has returned but its answer has not been delivered yet; the page goes in exactly that
    // gap.
    delete page_;
    // The log is empty already, so a retrying check would pass at once and prove nothing. The wait
    // gives a stray answer time to show up.
    QTest::qWait(20);
    QVERIFY(answers.log.isEmpty());
}

void TestPickers::dialogClosesWithPage()
{
    QFETCH(QString, kind);
    Answers answers;
    answers.pick(kind, page_);
    // Nothing is queued here, so this is the real dialog. The QPointer turns null when the dialog
    // is deleted, which is how its end is seen below.
    QPointer<PickerDialog> dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->okButton()->text(), "OK");
    QCOMPARE(dialog->cancelButton()->text(), "CANCEL");
    delete page_;
    QTRY_VERIFY(!dialog);
    // Closing along with the page is not a cancellation: not even "cancelled" may be logged.
    QVERIFY(answers.log.isEmpty());
}

void TestPickers::dateRequestsRecorded()
{
    const DatePicker::Options first {QDate(2024, 3, 7), QDate(2000, 1, 1), QDate(5000, 1, 1)};
    // The null dates must come back from requests() as they were given; filling in today or a
    // limit before recording would break the comparison.
    const DatePicker::Options second {QDate(), QDate(2020, 1, 1), QDate()};
    DatePicker::setNextAnswer(QDate(2024, 3, 9));
    DatePicker::setNextAnswer(std::nullopt);
    Answers answers;
    DatePicker::pick(page_, first, answers.date());
    DatePicker::pick(page_, second, answers.date());
    // Compared without running the event loop, so a request has to be recorded during pick()
    // itself, not when its answer is delivered.
    QCOMPARE(DatePicker::requests(), (QList<DatePicker::Options> {first, second}));
    QVERIFY(TimePicker::requests().isEmpty());
}

void TestPickers::dateDialogOpensWithinLimits_data()
{
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("shown");

    QTest::newRow("given date") << QDate(2031, 5, 20) << QDate(2031, 5, 20);
    QTest::newRow("no date: today from the clock") << QDate() << QDate(2024, 3, 7);
    // This row and the next miss their limit by a single day, so a limit that is off by one shows:
    // 31 December 1999 opens on 1 January 2000, and 2 January 5000 on 1 January 5000.
    QTest::newRow("before the first date") << QDate(1999, 12, 31) << QDate(2000, 1, 1);
    QTest::newRow("after the last date") << QDate(5000, 1, 2) << QDate(5000, 1, 1);
}

void TestPickers::dateDialogOpensWithinLimits()
{
    QFETCH(QDate, initial);
    QFETCH(QDate, shown);

    Answers answers;
    DatePicker::pick(page_, {initial, QDate(2000, 1, 1), QDate(5000, 1, 1)}, answers.date());
    auto *dialog = window_->findChild<DatePickerDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->calendar()->selectedDate(), shown);
    QCOMPARE(dialog->calendar()->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(dialog->calendar()->maximumDate(), QDate(5000, 1, 1));
    // A date outside the limits cannot be chosen.
    dialog->calendar()->setSelectedDate(QDate(1990, 6, 1));
    // The calendar moves to its nearest limit instead of keeping the date it had, here from 1990
    // up to 1 January 2000.
    QCOMPARE(dialog->calendar()->selectedDate(), QDate(2000, 1, 1));
}

void TestPickers::dateDialogButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answered");

    QTest::newRow("OK") << "ok" << QStringList {"2024-03-21"};
    QTest::newRow("CANCEL") << "cancel" << QStringList {"cancelled"};
    QTest::newRow("Escape") << "escape" << QStringList {"cancelled"};
    QTest::newRow("double click or Enter on a day") << "activate" << QStringList {"2024-03-21"};
}

void TestPickers::dateDialogButtons()
{
    QFETCH(QString, action);
    QFETCH(QStringList, answered);

    Answers answers;
    DatePicker::pick(
        page_, {QDate(2024, 3, 7), QDate(2000, 1, 1), QDate(5000, 1, 1)}, answers.date());
    QPointer<DatePickerDialog> dialog = window_->findChild<DatePickerDialog *>();
    QVERIFY(dialog);
    // The 21st is chosen before every action. OK must therefore answer it and not the 7th it
    // opened on, and CANCEL and Escape must throw it away.
    dialog->calendar()->setSelectedDate(QDate(2024, 3, 21));
    if (action == "ok")
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else if (action == "cancel")
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else if (action == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        Q_EMIT dialog->calendar()->activated(QDate(2024, 3, 21));
    // Checked without waiting: a real dialog answers while the click or key is being handled,
    // unlike a scripted answer. Comparing the whole list also catches a second answer.
    QCOMPARE(answers.log, answered);
    QTRY_VERIFY(!dialog); // it deletes itself once closed
}

void TestPickers::timeDialogOpensOnTime_data()
{
    QTest::addColumn<QTime>("initial");
    QTest::addColumn<int>("hour");
    // The text, not the number, so that the leading zero of "05" is checked too.
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("pm");

    QTest::newRow("no time: now from the clock, seconds dropped") << QTime() << 9 << "15" << true;
    QTest::newRow("given morning time") << QTime(9, 5) << 9 << "05" << false;
    // On the 12-hour face both 0:00 and 12:00 show 12, and only AM or PM tells them apart. Other
    // afternoon hours lose 12, so 23:59 shows 11:59 PM.
    QTest::newRow("midnight") << QTime(0, 0) << 12 << "00" << false;
    QTest::newRow("noon") << QTime(12, 0) << 12 << "00" << true;
    QTest::newRow("last minute") << QTime(23, 59) << 11 << "59" << true;
}

void TestPickers::timeDialogOpensOnTime()
{
    QFETCH(QTime, initial);
    QFETCH(int, hour);
    QFETCH(QString, minutes);
    QFETCH(bool, pm);

    Answers answers;
    TimePicker::pick(page_, {initial}, answers.time());
    // A request is recorded when the real dialog opens as well, and a missing time stays null
    // there although the dialog shows the clock's.
    QCOMPARE(TimePicker::requests(), (QList<TimePicker::Options> {{initial}}));
    auto *dialog = window_->findChild<TimePickerDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->hourBox()->value(), hour);
    QCOMPARE(dialog->minuteBox()->text(), minutes);
    QCOMPARE(dialog->pmButton()->isChecked(), pm);
    QCOMPARE(dialog->amButton()->isChecked(), !pm);
}

void TestPickers::timeDialogAnswers_data()
{
    // Opened on 9:15 PM; the user changes something, then answers.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answered");

    QTest::newRow("OK unchanged") << "" << "ok" << QStringList {"21:15:00"};
    QTest::newRow("Enter") << "" << "enter" << QStringList {"21:15:00"};
    QTest::newRow("AM") << "am" << "ok" << QStringList {"09:15:00"};
    QTest::newRow("hour arrow up") << "hour up" << "ok" << QStringList {"22:15:00"};
    QTest::newRow("12 PM is noon") << "hour to 12" << "ok" << QStringList {"12:15:00"};
    QTest::newRow("12 AM is midnight") << "hour to 12, am" << "ok" << QStringList {"00:15:00"};
    // 12 steps up to 1 and PM stays chosen, which gives 13:15 and not 01:15.
    QTest::newRow("hours wrap") << "hour to 12, hour up" << "ok" << QStringList {"13:15:00"};
    QTest::newRow("minute arrow down") << "minute down" << "ok" << QStringList {"21:14:00"};
    // 59 steps up to 00 without carrying into the hour: 21:59 becomes 21:00, not 22:00.
    QTest::newRow("minutes wrap") << "minute to 59, up" << "ok" << QStringList {"21:00:00"};
    QTest::newRow("typed minutes") << "type minutes 07" << "ok" << QStringList {"21:07:00"};
    QTest::newRow("CANCEL") << "am" << "cancel" << QStringList {"cancelled"};
    QTest::newRow("Escape") << "hour up" << "escape" << QStringList {"cancelled"};
}

void TestPickers::timeDialogAnswers()
{
    QFETCH(QString, change);
    QFETCH(QString, action);
    QFETCH(QStringList, answered);

    Answers answers;
    TimePicker::pick(page_, {}, answers.time());
    QPointer<TimePickerDialog> dialog = window_->findChild<TimePickerDialog *>();
    QVERIFY(dialog);
    // The arrows are separate tool buttons beside the spin box, so they are looked for under its
    // parent by the name given to assistive tools.
    const auto arrow = [](QSpinBox *box, const QString &name) -> QToolButton * {
        for (QToolButton *b : box->parentWidget()->findChildren<QToolButton *>()) {
            if (b->accessibleName() == name)
                return b;
        }
        return nullptr;
    };
    // Each change is recognised by a piece of its text, and the steps run in the order written
    // here, whatever order the text has. "hour to 12, hour up" sets 12 and then steps to 1. New
    // wording must not contain another step's piece by accident.
    if (change.contains("hour to 12"))
        dialog->hourBox()->setValue(12);
    if (change.contains("hour up"))
        QTest::mouseClick(arrow(dialog->hourBox(), "More hour"), Qt::LeftButton);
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
        // With the old "15" selected, the typed digits replace it instead of being added to it.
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
    QCOMPARE(answers.log, answered);
    QTRY_VERIFY(!dialog);
}

void TestPickers::tabWalksInputsThenButtons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("presses"); // keys before the walk
    QTest::addColumn<QString>("key"); // Tab or Backtab
    QTest::addColumn<QStringList>("walk"); // where the focus is at opening, then after each key

    // Opened on 9:15 PM: AM/PM is one stop, the half chosen; the arrows are never a stop.
    QTest::newRow("time, Tab") << "time"
                               << ""
                               << "Tab"
                               << QStringList {"hour", "minutes", "PM", "CANCEL", "OK", "hour"};
    QTest::newRow("time, Backtab")
        << "time"
        << ""
        << "Backtab" << QStringList {"hour", "OK", "CANCEL", "PM", "minutes", "hour"};
    // Two Tabs lead from the hour over the minutes to PM, and Up then chooses AM. The walk starts
    // there, so AM has to be the stop in PM's place.
    QTest::newRow("time, AM chosen by the arrow key")
        << "time"
        << "Tab Tab Up"
        << "Tab" << QStringList {"AM", "CANCEL", "OK", "hour"};
    // The calendar has the keys at opening; its month and year buttons are clicked only.
    QTest::newRow("date, Tab") << "date"
                               << ""
                               << "Tab" << QStringList {"calendar", "CANCEL", "OK", "calendar"};
    QTest::newRow("date, Backtab")
        << "date"
        << ""
        << "Backtab" << QStringList {"calendar", "OK", "CANCEL", "calendar"};
}

void TestPickers::tabWalksInputsThenButtons()
{
    QFETCH(QString, kind);
    QFETCH(QString, presses);
    QFETCH(QString, key);
    QFETCH(QStringList, walk);

    Answers answers;
    answers.pick(kind, page_);
    PickerDialog *dialog = openDialog();
    QVERIFY(dialog);
    const auto focused = [dialog]() -> QString {
        // The dialog's own record of its focused child, which does not depend on the window being
        // active on the desktop.
        QWidget *focus = dialog->focusWidget();
        if (!focus)
            return QStringLiteral("nothing");
        // Inside a calendar the focus sits on an inner view, which Qt names
        // "qt_calendar_calendarview". Another inner widget is reported by its own name, so an
        // unwanted stop can be read in the failure.
        if (auto *calendar = dialog->findChild<QCalendarWidget *>();
            calendar && calendar->isAncestorOf(focus))
            return focus->objectName() == QLatin1String("qt_calendar_calendarview")
                ? QStringLiteral("calendar")
                : focus->objectName();
        // A button without text, such as an arrow, is told by its accessible name; the number
        // boxes below are named the same way.
        if (auto *button = qobject_cast<QAbstractButton *>(focus))
            return button->text().isEmpty() ? button->accessibleName() : button->text();
        return focus->accessibleName();
    };
    pagekit::keys(dialog, presses);
    QStringList seen {focused()};
    // The first entry is taken before a key is pressed, so a walk of six stops needs five presses.
    // Ending on the stop it began with shows that the focus goes round in a ring.
    for (qsizetype i = 1; i < walk.size(); ++i) {
        pagekit::keys(dialog, key);
        seen.append(focused());
    }
    QCOMPARE(seen, walk);
}

void TestPickers::timeDialogTyped_data()
{
    // Opened on 9:15 PM with the hour's text selected; the keys go where a user's would.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QStringList>("answered");

    QTest::newRow("hour, Tab, minutes, Enter") << "4 Tab 30 Enter" << QStringList {"16:30:00"};
    QTest::newRow("two-digit hour, keypad Enter")
        << "11 Tab 05 KeypadEnter" << QStringList {"23:05:00"};
    QTest::newRow("AM by the arrow key") << "4 Tab 30 Tab Up Enter" << QStringList {"04:30:00"};
    // Left moves from PM to AM and Down moves back, so 4:30 ends as 16:30 again.
    QTest::newRow("AM, then PM again")
        << "4 Tab 30 Tab Left Down Enter" << QStringList {"16:30:00"};
    // 12:00 with AM is midnight, hence 00:00:00.
    QTest::newRow("AM by its letter") << "12 Tab 00 Tab a Enter" << QStringList {"00:00:00"};
    QTest::newRow("Tab to OK, Enter") << "7 Tab 45 Tab Tab Tab Enter" << QStringList {"19:45:00"};
    // The hour is left at 9 PM and a single 5 counts as minute 05.
    QTest::newRow("Enter on AM/PM presses OK") << "Tab 5 Tab Enter" << QStringList {"21:05:00"};
    // A digit typed on a button goes to the number last edited, its text replaced.
    QTest::newRow("digit on OK: the minutes")
        << "Tab 4 Tab Tab Tab 50 Enter" << QStringList {"21:50:00"};
    // 7 replaces the 59 typed before; added to it, the text would no longer be a minute.
    QTest::newRow("digit on AM/PM: the minutes")
        << "Tab 59 Tab 7 Enter" << QStringList {"21:07:00"};
    // Backwards from the hour come OK and then CANCEL. The minutes were never visited, so 3 goes
    // to the hour and gives 3:15 PM.
    QTest::newRow("digit on CANCEL: the hour")
        << "Backtab Backtab 3 Enter" << QStringList {"15:15:00"};
    QTest::newRow("Enter on CANCEL") << "4 Tab Tab Tab Enter" << QStringList {"cancelled"};
    QTest::newRow("Escape") << "4 Tab 30 Escape" << QStringList {"cancelled"};
}

void TestPickers::timeDialogTyped()
{
    QFETCH(QString, presses);
    QFETCH(QStringList, answered);

    Answers answers;
    TimePicker::pick(page_, {}, answers.time());
    QPointer<TimePickerDialog> dialog = window_->findChild<TimePickerDialog *>();
    QVERIFY(dialog);
    pagekit::keys(dialog, presses);
    QCOMPARE(answers.log, answered);
    QTRY_VERIFY(!dialog);
}

void TestPickers::dateDialogKeys_data()
{
    // Opened on 7 March 2024.
    QTest::addColumn<QString>("presses");
    // A pattern because the last row's day and year depend on the real date. The other rows hold
    // no special characters and match only themselves.
    QTest::addColumn<QString>("answered"); // a pattern of the answer

    // Right goes one day on to the 8th, Down one week on to the 15th.
    QTest::newRow("arrow keys, Enter") << "Right Down Enter"
                                       << "2024-03-15";
    QTest::newRow("arrow keys, Tab, Tab to OK, Enter") << "Left Tab Tab Enter"
                                                       << "2024-03-06";
    QTest::newRow("arrow keys, Tab, Enter on CANCEL") << "Left Tab Enter"
                                                      << "cancelled";
    // Typed on OK, a digit goes to the calendar's date typing, which starts at the month (and
    // takes the day and the year of the real today).
    QTest::newRow("digit typed on OK") << "Tab Tab 5 Enter"
                                       << R"(\d{4}-05-\d{2})";
}

void TestPickers::dateDialogKeys()
{
    QFETCH(QString, presses);
    QFETCH(QString, answered);

    Answers answers;
    DatePicker::pick(
        page_, {QDate(2024, 3, 7), QDate(2000, 1, 1), QDate(5000, 1, 1)}, answers.date());
    QPointer<DatePickerDialog> dialog = window_->findChild<DatePickerDialog *>();
    QVERIFY(dialog);
    pagekit::keys(dialog, presses);
    // Makes sure there is exactly one answer before first() is called below, which needs a list
    // that is not empty.
    QCOMPARE(answers.log.size(), 1);
    // Anchored at both ends, so that the whole answer must fit and not just a part of it.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(answered))
                 .match(answers.log.first())
                 .hasMatch(),
        qPrintable(answers.log.first()));
    QTRY_VERIFY(!dialog);
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
