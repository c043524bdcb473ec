// The date-range box: the quick ranges and their date arithmetic, the "Custom" range clicked in
// the calendar, the calendar's limits, how the box closes, what marks the chosen range, and the
// keyboard.

#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/customdatetimebox.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the date-range box through real mouse clicks and key presses and checks what it reports,
// shows and submits. Each test starts from the fresh window and empty log made by init(), calls
// openBox() with a fixed day, then acts on the box's buttons and calendar. The box's three
// callbacks write into one shared log, so the tests compare the order of reports as well as their
// texts. The fixed day has to be set before the box is built, because the expected ranges and the
// calendar's last date are counted from it. Functions ending in _data supply the rows for the test
// of the same name.
class TestCustomDatetimebox : public QObject {
    Q_OBJECT

private:
    // What the box reported, in order: "start <text>", "end <text>", "submit".
    QStringList log_;
    // The value handed over with the latest "submit"; it stays invalid until OK has been pressed.
    QVariant submitted_;
    std::unique_ptr<QWidget> window_;
    // A QPointer turns null when the box is destroyed, so cleanup() may delete it even if no box
    // was opened or it is already gone.
    QPointer<CustomDatetimebox> box_;

    // Opens the box without blocking: open() returns at once, where exec() would hold the test in
    // its own event loop. The returned pointer is valid until cleanup() deletes the box.
    CustomDatetimebox *openBox(QDate today)
    {
        Clock::setToday(today);
        auto *box = new CustomDatetimebox(
            [this](const QVariant &selection) {
                log_ << QStringLiteral("submit");
                submitted_ = selection;
            },
            [this](const QString &text) { log_ << QStringLiteral("start ") + text; },
            [this](const QString &text) { log_ << QStringLiteral("end ") + text; }, window_.get());
        box_ = box;
        box->open();
        // Only a warning, because QVERIFY returns without a value and so cannot be used in a
        // function that returns a pointer.
        if (!QTest::qWaitForWindowExposed(box))
            qWarning("the box was not exposed");
        return box;
    }

    // Clicks a day by its date. The calendar is first moved to that day's month so that the day
    // has a cell to click; days outside the allowed range can be clicked too, which the limits
    // test relies on. A failed QVERIFY leaves only this helper, not the calling test.
    void clickDate(CustomDatetimebox *box, QDate date)
    {
        RangeCalendar *calendar = box->calendar();
        calendar->setDisplayDate(date);
        const QRect cell = calendar->cellRect(date);
        QVERIFY(!cell.isEmpty());
        QTest::mouseClick(calendar, Qt::LeftButton, {}, cell.center());
    }

private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    // Runs before every test and every data row. All of them share one test object, so the log and
    // the submitted value must be emptied here or one row's reports would show up in the next. The
    // window size matters: the size checks in opensOnTodayAndReportsNothing() are fractions of
    // 1083 x 600.
    void init()
    {
        log_.clear();
        submitted_ = QVariant();
        window_ = std::make_unique<QWidget>();
        window_->resize(1083, 600);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        // The box goes before the window it was given, while that window still exists.
        delete box_;
        window_.reset();
        // The day set by openBox() is held outside this object, so it is replaced here rather than
        // left for the next test.
        Clock::setNow(QDateTime());
    }

    void opensOnTodayAndReportsNothing()
    {
        CustomDatetimebox *box = openBox(QDate(2027, 3, 3));
        QVERIFY(log_.isEmpty());
        QCOMPARE(box->quickRange(), int(CustomDatetimebox::Today));
        QVERIFY(box->quickButton(CustomDatetimebox::Today)->isChecked());
        // "Today" is chosen on opening, yet no start or end is picked: the choice counts as picked
        // only once it has been reported.
        QVERIFY(!box->pickedStart() && !box->pickedEnd());
        QCOMPARE(box->calendar()->mode(), RangeCalendar::Mode::Single);
        QCOMPARE(box->calendar()->value(), QVariant(QDate(2027, 3, 3)));
        QCOMPARE(box->calendar()->background(), theme::card);
        // The box stands over the window: a calendar 0.3 of its width, 0.45 of its height high.
        QCOMPARE(box->calendar()->parentWidget()->width(), qRound(1083 * 0.3));
        // 600 * 0.45 gives 270; the width above is 1083 * 0.3 = 324.9, rounded to 325.
        QCOMPARE(box->panel()->height(), qRound(600 * 0.45));
    }

    void quickRanges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("reported");

        QTest::newRow("Today: a start only") << QDate(2027, 3, 3) << int(CustomDatetimebox::Today)
                                             << QStringList {"start 2027-03-03 00:00:00.000"};
        // Seven days back from 3 March is 24 February in a year with 28 days in February; the
        // leap-year row below gives 25 February. Both ends are midnight, so the end is the start
        // of today.
        QTest::newRow("Last 7 Day from 3 March")
            << QDate(2027, 3, 3) << int(CustomDatetimebox::Last7Days)
            << QStringList {"start 2027-02-24 00:00:00.000", "end 2027-03-03 00:00:00.000"};
        QTest::newRow("Last 7 Day from 3 March, leap year")
            << QDate(2028, 3, 3) << int(CustomDatetimebox::Last7Days)
            << QStringList {"start 2028-02-25 00:00:00.000", "end 2028-03-03 00:00:00.000"};
        QTest::newRow("Last 7 Day across the new year")
            << QDate(2027, 1, 5) << int(CustomDatetimebox::Last7Days)
            << QStringList {"start 2026-12-29 00:00:00.000", "end 2027-01-05 00:00:00.000"};
        QTest::newRow("Last Month from 15 January")
            << QDate(2027, 1, 15) << int(CustomDatetimebox::LastMonth)
            << QStringList {"start 2026-12-15 00:00:00.000", "end 2027-01-15 00:00:00.000"};
        // A day missing from the previous month runs over into the next one instead of being cut
        // to the month's last day: 31 February is 3 days past the 28th, hence 3 March. In the leap
        // year below it is 2 days past the 29th, hence 2 March. QDate::addMonths() would give 28
        // or 29 February instead.
        QTest::newRow("Last Month from 31 March")
            << QDate(2027, 3, 31) << int(CustomDatetimebox::LastMonth)
            << QStringList {"start 2027-03-03 00:00:00.000", "end 2027-03-31 00:00:00.000"};
        QTest::newRow("Last Month from 31 March, leap year")
            << QDate(2028, 3, 31) << int(CustomDatetimebox::LastMonth)
            << QStringList {"start 2028-03-02 00:00:00.000", "end 2028-03-31 00:00:00.000"};
        QTest::newRow("Custom reports nothing")
            << QDate(2027, 3, 3) << int(CustomDatetimebox::Custom) << QStringList {};
    }

    void quickRanges()
    {
        QFETCH(QDate, today);
        QFETCH(int, range);
        QFETCH(QStringList, reported);

        CustomDatetimebox *box = openBox(today);
        // Press another range first, so that the button under test changes the view.
        QTest::mouseClick(
            box->quickButton(range == CustomDatetimebox::Custom ? CustomDatetimebox::Today
                                                                : CustomDatetimebox::Custom),
            Qt::LeftButton);
        // Drops what the first press reported, such as the start text of "Today" before the
        // "Custom" row.
        log_.clear();
        QTest::mouseClick(box->quickButton(range), Qt::LeftButton);

        QCOMPARE(log_, reported);
        QCOMPARE(box->quickRange(), range);
        // The range values double as button indexes 0 to 3, and exactly one button may be checked.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box->quickButton(i)->isChecked(), i == range);
        // Reported at once, before OK; the box stays open.
        QVERIFY(box->isVisible());
        // mid(6) cuts off the "start " prefix, leaving the bare text that pickedStart() holds.
        if (!reported.isEmpty())
            QCOMPARE(box->pickedStart(), std::optional<QString>(reported.first().mid(6)));
    }

    // The shape of the calendar's value depends on the range: one date for "Today", a list of
    // start and end for the two longer ranges, and an invalid QVariant for "Custom", where nothing
    // is chosen yet.
    void quickRangeViewsShowTheirRange_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QVariant>("selection");
        QTest::addColumn<bool>("cardBackground");
        const QDate today(2027, 3, 31);
        QTest::newRow("Today") << int(CustomDatetimebox::Today) << QVariant(today) << true;
        QTest::newRow("Last 7 Day") << int(CustomDatetimebox::Last7Days)
                                    << QVariant(QVariantList {QDate(2027, 3, 24), today}) << false;
        QTest::newRow("Last Month") << int(CustomDatetimebox::LastMonth)
                                    << QVariant(QVariantList {QDate(2027, 3, 3), today}) << false;
        QTest::newRow("Custom") << int(CustomDatetimebox::Custom) << QVariant() << false;
    }

    void quickRangeViewsShowTheirRange()
    {
        QFETCH(int, range);
        QFETCH(QVariant, selection);
        QFETCH(bool, cardBackground);

        CustomDatetimebox *box = openBox(QDate(2027, 3, 31));
        QTest::mouseClick(
            box->quickButton(range == CustomDatetimebox::Today ? CustomDatetimebox::Custom
                                                               : CustomDatetimebox::Today),
            Qt::LeftButton);
        QTest::mouseClick(box->quickButton(range), Qt::LeftButton);
        QCOMPARE(box->calendar()->value(), selection);
        QCOMPARE(box->calendar()->background().isValid(), cardBackground);
        // The calendar shows the month of today in each view, given as its first day.
        QCOMPARE(box->calendar()->displayDate(), QDate(2027, 3, 1));
    }

    void customRangeReportsEachClick()
    {
        CustomDatetimebox *box = openBox(QDate(2027, 3, 15));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Custom), Qt::LeftButton);

        // The first click of a range reports its date as start and end; the second the real end.
        clickDate(box, QDate(2027, 3, 4));
        // Dates clicked in the calendar are reported without a time, unlike those of the quick
        // ranges.
        QCOMPARE(log_, (QStringList {"start 2027-03-04", "end 2027-03-04"}));
        clickDate(box, QDate(2027, 3, 10));
        // mid(2) skips the two reports of the first click, and mid(4) below those of the first two
        // clicks.
        QCOMPARE(log_.mid(2), (QStringList {"start 2027-03-04", "end 2027-03-10"}));
        // A third click starts a new range; a date before the start becomes the start.
        clickDate(box, QDate(2027, 3, 2));
        // 20 February lies before the pending start, 2 March, so the two swap roles and the range
        // still runs forwards.
        clickDate(box, QDate(2027, 2, 20));
        QCOMPARE(log_.mid(4),
            (QStringList {
                "start 2027-03-02", "end 2027-03-02", "start 2027-02-20", "end 2027-03-02"}));
        QCOMPARE(box->pickedStart(), std::optional<QString>("2027-02-20"));
        QCOMPARE(box->pickedEnd(), std::optional<QString>("2027-03-02"));
        QVERIFY(box->isVisible());
    }

    void clicksInTheOtherViewsReportNothing_data()
    {
        QTest::addColumn<int>("range");
        QTest::newRow("Today") << int(CustomDatetimebox::Today);
        QTest::newRow("Last 7 Day") << int(CustomDatetimebox::Last7Days);
        QTest::newRow("Last Month") << int(CustomDatetimebox::LastMonth);
    }

    void clicksInTheOtherViewsReportNothing()
    {
        QFETCH(int, range);
        CustomDatetimebox *box = openBox(QDate(2027, 3, 15));
        QTest::mouseClick(box->quickButton(range), Qt::LeftButton);
        // Taken after the range button was pressed, since that press may report texts of its own;
        // only the calendar clicks are under test. Both clicked days lie within the allowed range,
        // so the limits cannot be the reason for the silence.
        const QStringList before = log_;
        const auto start = box->pickedStart();
        const auto end = box->pickedEnd();
        clickDate(box, QDate(2027, 3, 4));
        clickDate(box, QDate(2027, 3, 9));
        QCOMPARE(log_, before);
        QCOMPARE(box->pickedStart(), start);
        QCOMPARE(box->pickedEnd(), end);
    }

    void onlyDatesFrom21January2020ToTodayCanBeChosen()
    {
        CustomDatetimebox *box = openBox(QDate(2027, 3, 15));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Custom), Qt::LeftButton);
        RangeCalendar *calendar = box->calendar();

        clickDate(box, QDate(2027, 3, 16)); // tomorrow
        clickDate(box, QDate(2020, 1, 20));
        QVERIFY(log_.isEmpty());
        // Both limits are themselves allowed. That this click reports a new start also shows that
        // the two refused clicks did not begin a range.
        clickDate(box, QDate(2020, 1, 21));
        clickDate(box, QDate(2027, 3, 15));
        QCOMPARE(log_,
            (QStringList {
                "start 2020-01-21", "end 2020-01-21", "start 2020-01-21", "end 2027-03-15"}));

        // The arrows stop at the first and the last month.
        calendar->setDisplayDate(QDate(2020, 1, 1));
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->previousRect().center());
        QCOMPARE(calendar->displayDate(), QDate(2020, 1, 1));
        calendar->setDisplayDate(QDate(2027, 3, 1));
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->nextRect().center());
        QCOMPARE(calendar->displayDate(), QDate(2027, 3, 1));
        // Going back from the last month still works, so the arrows are blocked only in the
        // direction of the limit.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->previousRect().center());
        QCOMPARE(calendar->displayDate(), QDate(2027, 2, 1));
    }

    void okSubmitsAndTheCallerCloses()
    {
        CustomDatetimebox *box = openBox(QDate(2027, 3, 3));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
        QCOMPARE(log_.last(), QStringLiteral("submit"));
        // The submitted value holds dates, in the same form as the calendar's value, not the texts
        // sent to the start and end callbacks.
        QCOMPARE(submitted_, QVariant(QVariantList {QDate(2027, 2, 24), QDate(2027, 3, 3)}));
        QVERIFY(box->isVisible()); // OK alone does not close: the caller does, from onSubmit
    }

    void closesWithoutCallback_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("CANCEL") << QStringLiteral("cancel");
        QTest::newRow("a click outside the box") << QStringLiteral("outside");
        QTest::newRow("Escape") << QStringLiteral("escape");
    }

    void closesWithoutCallback()
    {
        QFETCH(QString, how);
        CustomDatetimebox *box = openBox(QDate(2027, 3, 3));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
        const QStringList before = log_;
        // Must be connected before the box closes. The count of exactly one below also catches a
        // close that is signalled twice.
        QSignalSpy rejected(box, &QDialog::rejected);
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
        else if (how == QLatin1String("outside"))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(!box->isVisible());
        // The quick range's texts were reported before; closing adds nothing.
        QCOMPARE(log_, before);
    }

    // The chosen range alone is marked: filled with #24252E at alpha 0xB3, the others neither
    // filled nor ringed, however it was chosen (the box opens with "Today" chosen and focused).
    void onlyTheChosenRangeIsMarked_data()
    {
        QTest::addColumn<QString>("clicks"); // the ranges clicked, in order
        QTest::addColumn<QString>("presses"); // then the keys pressed
        QTest::addColumn<int>("chosen");

        QTest::newRow("Last 7 Day clicked") << "1" << "" << 1;
        QTest::newRow("Custom clicked") << "3" << "" << 3;
        QTest::newRow("Last Month, then Today clicked") << "2 0" << "" << 0;
        QTest::newRow("Down twice") << "" << "Down Down" << 2;
        QTest::newRow("Down three times, Up") << "" << "Down Down Down Up" << 2;
        QTest::newRow("Custom clicked, Up") << "3" << "Up" << 2;
    }

    void onlyTheChosenRangeIsMarked()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, presses);
        QFETCH(int, chosen);

        CustomDatetimebox *box = openBox(QDate(2027, 3, 3));
        QVERIFY(QTest::qWaitForWindowActive(box));
        // Skipping empty parts matters: an empty string would otherwise yield one part, whose
        // toInt() is 0, and "Today" would be clicked in the rows that use keys alone.
        for (const QString &range : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QTest::mouseClick(box->quickButton(range.toInt()), Qt::LeftButton);
        pagekit::keys(box, presses);
        QCOMPARE(box->quickRange(), chosen);

        const QColor fill(0x24, 0x25, 0x2E, 0xB3);
        // Allows a difference of one per channel, since a half-transparent colour can be rounded
        // when it is drawn and read back.
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1
                && qAbs(a.blue() - b.blue()) <= 1 && qAbs(a.alpha() - b.alpha()) <= 1;
        };
        for (int i = 0; i < 4; ++i) {
            const QImage look = box->quickButton(i)->grab().toImage();
            // Sampled halfway down the button, clear of its top and bottom edges: x = 1 would
            // catch a border or focus ring, x = 8 the fill.
            const int middle = look.height() / 2;
            const QColor edge = look.pixelColor(1, middle);
            const QColor inside = look.pixelColor(8, middle);
            if (i == chosen) {
                QVERIFY2(near(inside, fill), qPrintable(inside.name(QColor::HexArgb)));
            } else {
                // Nothing drawn: no fill, no focus ring, no border.
                QVERIFY2(inside.alpha() == 0 && edge.alpha() == 0,
                    qPrintable(QStringLiteral("%1: %2 %3")
                                   .arg(box->quickButton(i)->text(), edge.name(QColor::HexArgb),
                                       inside.name(QColor::HexArgb))));
            }
        }
    }

    // The four range buttons are a single Tab stop, the chosen one, and the arrow keys move among
    // them. CANCEL comes before OK, and the fourth Tab wraps round to the range button.
    void tabWalksRangeCalendarOkCancel()
    {
        CustomDatetimebox *box = openBox(QDate(2027, 3, 15));
        // Key presses follow the focus, which needs an active window, so the test waits for more
        // than exposure.
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
        const auto focused = [box]() -> QString {
            QWidget *focus = QApplication::focusWidget();
            if (focus == box->calendar())
                return QStringLiteral("calendar");
            auto *button = qobject_cast<QPushButton *>(focus);
            return button ? button->text() : QStringLiteral("something else");
        };
        QStringList walk {focused()};
        for (int i = 0; i < 4; ++i) {
            pagekit::keys(box, QStringLiteral("Tab"));
            walk << focused();
        }
        QCOMPARE(walk, (QStringList {"Last 7 Day", "calendar", "CANCEL", "OK", "Last 7 Day"}));
    }

    void keyboardChoosesAndSends_data()
    {
        // Today is 15 March 2027; "Custom" was clicked, so its button has the focus.
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<bool>("rejected");

        // The calendar's cursor starts on 1 March. Right moves it to the 2nd, Enter picks it, Down
        // goes a week on to the 9th and Space picks that. Enter inside the calendar chooses a day
        // and does not submit; two Tabs pass CANCEL and reach OK.
        QTest::newRow("a range by the arrow keys, Enter on OK")
            << "Tab Right Enter Down Space Tab Tab Enter"
            << QStringList {"start 2027-03-02", "end 2027-03-02", "start 2027-03-02",
                   "end 2027-03-09", "submit"}
            << false;
        // Page Up goes to February, End to the 28th and Home to the 1st. The second pick is
        // earlier than the first, so it becomes the start, as with clicks.
        QTest::newRow("Page Up, Home, End") << "Tab PageUp End Enter Home Enter"
                                            << QStringList {"start 2027-02-28", "end 2027-02-28",
                                                   "start 2027-02-01", "end 2027-02-28"}
                                            << false;
        // End stops at today, the 15th, not the 31st, and Down cannot move on to the 22nd.
        QTest::newRow("no day after today") << "Tab End Down Enter"
                                            << QStringList {"start 2027-03-15", "end 2027-03-15"}
                                            << false;
        // Up moves from "Custom" to "Last Month", which reports its range at once; Enter then
        // submits although the focus is on a range button.
        QTest::newRow("Enter on a quick range presses OK")
            << "Up Enter"
            << QStringList {"start 2027-02-15 00:00:00.000", "end 2027-03-15 00:00:00.000",
                   "submit"}
            << false;
        QTest::newRow("Enter on CANCEL") << "Tab Tab Enter" << QStringList {} << true;
    }

    void keyboardChoosesAndSends()
    {
        QFETCH(QString, presses);
        QFETCH(QStringList, reported);
        QFETCH(bool, rejected);

        CustomDatetimebox *box = openBox(QDate(2027, 3, 15));
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Custom), Qt::LeftButton);
        QSignalSpy rejections(box, &QDialog::rejected);
        pagekit::keys(box, presses);
        // The log needs no clearing after the click on "Custom", which reports nothing, so all
        // entries come from the keys.
        QCOMPARE(log_, reported);
        QCOMPARE(rejections.count(), rejected ? 1 : 0);
    }
};

// Creates the QApplication and runs the private slots as tests. The moc include below is needed
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestCustomDatetimebox)
#include "tst_customdatetimebox.moc"
