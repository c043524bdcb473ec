#include "core/newestload.h"
#include "core/requesttickets.h"

#include <QTest>

// Which reply still answers the newest request of its key, what that request asked for, and
// whether it still waits for its reply; and whether a look-up was brought by its newest load.

class TestRequestTickets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newestOfItsKey_data();
    void newestOfItsKey();
    void waitsForTheNewestReplyOnly();
    void onlyNewestRunsForTheNewest();
    void aLookupCountsOnlyWhileItsNewestLoadBroughtIt_data();
    void aLookupCountsOnlyWhileItsNewestLoadBroughtIt();
};

void TestRequestTickets::newestOfItsKey_data()
{
    // Each step takes a ticket under its key, or ("~key") supersedes the key; `newest` says, for
    // each ticket taken in order, whether its reply still applies at the end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("newest");

    QTest::newRow("one request") << QStringList {"due"} << QList<bool> {true};
    QTest::newRow("a later request of the key outdates the earlier")
        << QStringList {"due", "due"} << QList<bool> {false, true};
    QTest::newRow("keys do not outrank each other")
        << QStringList {"due", "record"} << QList<bool> {true, true};
    QTest::newRow("another key between two of one key")
        << QStringList {"due", "record", "due"} << QList<bool> {false, true, true};
    QTest::newRow("superseded without a new request")
        << QStringList {"due", "~due"} << QList<bool> {false};
    QTest::newRow("a request after a supersede")
        << QStringList {"due", "~due", "due"} << QList<bool> {false, true};
    QTest::newRow("another key superseded") << QStringList {"due", "~record"} << QList<bool> {true};
}

void TestRequestTickets::newestOfItsKey()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, newest);
    RequestTickets<> tickets;
    QList<RequestTickets<>::Ticket> taken;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1Char('~')))
            tickets.supersede(step.mid(1));
        else
            taken.append(tickets.take(step));
    }
    QList<bool> shown;
    for (const RequestTickets<>::Ticket &ticket : taken)
        shown.append(tickets.isNewest(ticket));
    QCOMPARE(shown, newest);
    // A ticket never handed out answers nothing.
    QVERIFY(!tickets.isNewest(RequestTickets<>::Ticket()));
}

void TestRequestTickets::waitsForTheNewestReplyOnly()
{
    RequestTickets<qint64> tickets;
    QVERIFY(!tickets.awaits("record"));
    QCOMPARE(tickets.newestAsked("record"), std::nullopt);

    const auto first = tickets.take("record", 9);
    const auto second = tickets.take("record", 10);
    QCOMPARE(second.asked(), qint64(10));
    QCOMPARE(tickets.newestAsked("record"), std::optional<qint64>(10));
    // The earlier reply arriving last does not end the wait for the newer one.
    tickets.answered(first);
    QVERIFY(tickets.awaits("record"));
    tickets.answered(second);
    QVERIFY(!tickets.awaits("record"));
    tickets.answered(first);
    QVERIFY(!tickets.awaits("record"));
    QCOMPARE(tickets.newestAsked("record"), std::optional<qint64>(10));

    // A typed value over a look-up on its way: nothing waits, nothing was asked.
    const auto lookup = tickets.take("amount", 3);
    QVERIFY(tickets.awaits("amount"));
    tickets.supersede("amount");
    QVERIFY(!tickets.awaits("amount"));
    QCOMPARE(tickets.newestAsked("amount"), std::nullopt);
    tickets.answered(lookup);
    QVERIFY(!tickets.isNewest(lookup));
    // The other key is untouched.
    QCOMPARE(tickets.newestAsked("record"), std::optional<qint64>(10));
}

void TestRequestTickets::onlyNewestRunsForTheNewest()
{
    RequestTickets<QString> tickets;
    QStringList taken;
    const auto early = tickets.take("rent", "Hall A");
    auto takeEarly = tickets.onlyNewest(early, [&taken](const QString &rent) { taken << rent; });
    const auto late = tickets.take("rent", "Hall B");
    auto takeLate = tickets.onlyNewest(late, [&taken](const QString &rent) { taken << rent; });
    // The reply for Hall B comes first, then the late one for Hall A.
    takeLate(QStringLiteral("5000"));
    takeEarly(QStringLiteral("3000"));
    QCOMPARE(taken, QStringList {"5000"});
}

void TestRequestTickets::aLookupCountsOnlyWhileItsNewestLoadBroughtIt_data()
{
    // Each step sends a load ("send") or answers load n, counted from 1 ("n"); a load never
    // answered failed. `held` is the list the holder holds at the end (0: none taken).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("held");

    QTest::newRow("never sent") << QStringList {} << false << 0;
    QTest::newRow("on its way") << QStringList {"send"} << false << 0;
    QTest::newRow("answered") << QStringList {"send", "1"} << true << 1;
    // An earlier visit's list stays held, but stands for no later load.
    QTest::newRow("a later load on its way") << QStringList {"send", "1", "send"} << false << 1;
    QTest::newRow("a later load answered") << QStringList {"send", "1", "send", "2"} << true << 2;
    QTest::newRow("an earlier load answered after a later was sent")
        << QStringList {"send", "send", "1"} << false << 0;
    QTest::newRow("the newest answered, then the earlier late")
        << QStringList {"send", "send", "2", "1"} << true << 2;
}

void TestRequestTickets::aLookupCountsOnlyWhileItsNewestLoadBroughtIt()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, loaded);
    QFETCH(int, held);

    NewestLoad load;
    QList<NewestLoad::Ticket> sent;
    int list = 0;
    for (const QString &step : steps) {
        if (step == QLatin1String("send")) {
            sent.append(load.sent());
            continue;
        }
        const int n = step.toInt();
        load.onlyNewest(sent.at(n - 1), [&list](int answer) { list = answer; })(n);
    }
    QCOMPARE(load.loaded(), loaded);
    QCOMPARE(list, held);
    if (!sent.isEmpty())
        QVERIFY(load.isNewest(sent.last()));
}

QTEST_MAIN(TestRequestTickets)
#include "tst_requesttickets.moc"
