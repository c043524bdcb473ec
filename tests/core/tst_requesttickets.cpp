#include "core/requesttickets.h"

#include <QTest>

// Which reply still answers the newest request of its key, what that request asked for, and
// whether it still waits for its reply.

class TestRequestTickets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newestOfItsKey_data();
    void newestOfItsKey();
    void waitsForTheNewestReplyOnly();
    void onlyNewestRunsForTheNewest();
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

QTEST_MAIN(TestRequestTickets)
#include "tst_requesttickets.moc"
