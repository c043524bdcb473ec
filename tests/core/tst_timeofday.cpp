/*
 * Checks the writing and reading of a time of day as text. The writer gives one form, a 12-hour
 * clock with AM or PM, and the reader must take that form back to the same time. The reader also
 * accepts some looser forms, which have a table of their own because writing them again would give
 * other text. A third table lists texts that must give no time at all.
 */
#include "core/timeofday.h"

#include <QTest>

// The text a time picker writes into a field, and what reads back from a field's text.

class TestTimeOfDay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothWays_data();
    void bothWays();
    void readsOtherForms_data();
    void readsOtherForms();
    void notATime_data();
    void notATime();
};

void TestTimeOfDay::bothWays_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    QTest::newRow("evening") << QTime(21, 15) << "9:15 PM";
    // Hours 0 and 12 are both written as 12, so only the marker tells 12:05 AM from 12:05 PM.
    QTest::newRow("first hour after midnight") << QTime(0, 5) << "12:05 AM";
    QTest::newRow("midnight") << QTime(0, 0) << "12:00 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
    QTest::newRow("first hour after noon") << QTime(12, 30) << "12:30 PM";
    QTest::newRow("morning, minutes padded") << QTime(9, 5) << "9:05 AM";
    QTest::newRow("last minute of the morning") << QTime(11, 59) << "11:59 AM";
    QTest::newRow("one in the afternoon") << QTime(13, 0) << "1:00 PM";
    QTest::newRow("last minute of the day") << QTime(23, 59) << "11:59 PM";
}

void TestTimeOfDay::bothWays()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(timeofday::text(time), text);
    QCOMPARE(timeofday::parse(text), std::optional<QTime>(time));
    // Seconds are not written.
    QCOMPARE(timeofday::text(time.addSecs(42)), text);
}

void TestTimeOfDay::readsOtherForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    QTest::newRow("24-hour") << "14:30" << QTime(14, 30);
    QTest::newRow("24-hour with seconds") << "14:30:00" << QTime(14, 30);
    // The reader keeps seconds although the writer drops them, so this time would not survive a
    // round trip.
    QTest::newRow("24-hour, seconds kept") << "23:59:59" << QTime(23, 59, 59);
    QTest::newRow("24-hour midnight") << "00:00" << QTime(0, 0);
    QTest::newRow("24-hour, one-digit hour") << "9:05" << QTime(9, 5);
    QTest::newRow("small letters, no space") << "9:15pm" << QTime(21, 15);
    QTest::newRow("padded hour") << "09:15 AM" << QTime(9, 15);
    QTest::newRow("blanks around") << "  12:05 AM " << QTime(0, 5);
}

void TestTimeOfDay::readsOtherForms()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QCOMPARE(timeofday::parse(text), std::optional<QTime>(time));
}

void TestTimeOfDay::notATime_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("hour of day with a marker") << "13:15 PM";
    // With a marker the hour runs from 1 to 12; without one, 0 is a valid hour, as "00:00" above
    // shows.
    QTest::newRow("hour zero with a marker") << "0:15 AM";
    QTest::newRow("hour 24") << "24:00";
    QTest::newRow("minute 60") << "14:60";
    QTest::newRow("one-digit minutes") << "14:3";
    QTest::newRow("no minutes") << "9 PM";
    QTest::newRow("other marker") << "9:15 XM";
    // One blank or none may stand before the marker, not two.
    QTest::newRow("two spaces") << "9:15  PM";
    QTest::newRow("seconds and a marker") << "9:15:00 PM";
    QTest::newRow("three-digit hour") << "123:15";
    QTest::newRow("negative") << "-1:00";
    QTest::newRow("dotted marker") << "9:15 P.M.";
    QTest::newRow("words") << "noon";
    // These digits spell 9:15 in another script; a reader that took every Unicode digit would
    // accept them.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0669:\u0661\u0665 PM");
}

void TestTimeOfDay::notATime()
{
    QFETCH(QString, text);
    // A refusal is an empty optional, not an invalid QTime inside a filled one.
    QCOMPARE(timeofday::parse(text), std::nullopt);
}

QTEST_APPLESS_MAIN(TestTimeOfDay)
#include "tst_timeofday.moc"
