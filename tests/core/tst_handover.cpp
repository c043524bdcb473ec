#include "core/changenotifier.h"
#include "core/console.h"
#include "core/handover.h"
#include "core/registry.h"
#include "support/consolecapture.h"
#include "workgate.h"

#include <QPointer>
#include <QTest>

#include <atomic>

// Work handed to the decoding threads comes back to the UI thread in the order it was started for
// its context, whichever work ends first, and never to a context that has gone.

namespace handovertest {

// A holder of this test's own, retired at the end of a sign-in like any other.
class ListHolder : public ChangeNotifier {
    Q_OBJECT
public:
    QStringList rows;
};

} // namespace handovertest

class TestHandover : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::captureConsole(); }
    void cleanupTestCase() { testenv::releaseConsole(); }
    void takesKeepTheOrderOfTheirContext();
    void workConsoleLinesAreWrittenOnTheUiThread();
    void contextsDoNotWaitForEachOther();
    void goneContextGetsNothing();
    void retiredHolderTakesNothing();
};

void TestHandover::takesKeepTheOrderOfTheirContext()
{
    QObject context;
    QStringList taken;
    // Nothing waiting: a take without work runs at once.
    handover::run(&context, [&] { taken.append("at once"); });
    QCOMPARE(taken, QStringList {"at once"});

    WorkGate gate;
    std::atomic<bool> quickDone = false;
    handover::run(
        &context,
        [&gate] {
            gate.wait();
            return 1;
        },
        [&](int n) { taken.append(QString::number(n)); });
    handover::run(
        &context,
        [&quickDone] {
            quickDone = true;
            return 2;
        },
        [&](int n) { taken.append(QString::number(n)); });
    handover::run(&context, [&] { taken.append("after"); });

    // The second work has ended, yet nothing is taken before the first.
    QTRY_VERIFY(quickDone);
    QTRY_COMPARE(handover::pending(), 1);
    QCOMPARE(taken, QStringList {"at once"});

    gate.open();
    QTRY_COMPARE(taken, (QStringList {"at once", "1", "2", "after"}));
    QCOMPARE(handover::pending(), 0);
}

// A list decoded on a worker says on the debug console which records it left out; the console is
// written from the UI thread only, before the take, even for a context that has gone.
void TestHandover::workConsoleLinesAreWrittenOnTheUiThread()
{
    testenv::consoleLines().clear();
    QStringList seen;
    QObject context;
    handover::run(
        &context,
        [] {
            consoleLine(QStringLiteral("left out: record 2"));
            return 1;
        },
        [&](int) { seen = testenv::consoleLines(); });
    handover::waitForWorks(); // the work has ended; its report waits for the UI thread
    QVERIFY(testenv::consoleLines().isEmpty());
    QTRY_COMPARE(seen, QStringList {"left out: record 2"});

    auto *gone = new QObject;
    WorkGate gate;
    handover::run(
        gone,
        [&gate] {
            gate.wait();
            consoleLine(QStringLiteral("left out: record 5"));
            return 1;
        },
        [](int) {});
    delete gone;
    gate.open();
    QTRY_COMPARE(
        testenv::consoleLines(), (QStringList {"left out: record 2", "left out: record 5"}));

    // On the UI thread the line is written at once.
    consoleLine(QStringLiteral("at once"));
    QCOMPARE(testenv::consoleLines().last(), QStringLiteral("at once"));
}

void TestHandover::contextsDoNotWaitForEachOther()
{
    QObject slow, quick;
    WorkGate gate;
    bool slowTaken = false, quickTaken = false;
    handover::run(
        &slow,
        [&gate] {
            gate.wait();
            return 0;
        },
        [&](int) { slowTaken = true; });
    handover::run(
        &quick, [] { return 0; }, [&](int) { quickTaken = true; });
    QTRY_VERIFY(quickTaken);
    QVERIFY(!slowTaken);
    gate.open();
    QTRY_VERIFY(slowTaken);
}

void TestHandover::goneContextGetsNothing()
{
    auto *context = new QObject;
    WorkGate gate;
    bool taken = false;
    handover::run(
        context,
        [&gate] {
            gate.wait();
            return QByteArray(1000, 'x');
        },
        [&](const QByteArray &) { taken = true; });
    handover::run(context, [&] { taken = true; });
    delete context;
    gate.open();
    QTRY_COMPARE(handover::pending(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!taken);

    // A take that destroys its own context ends the line there.
    context = new QObject;
    int runs = 0;
    handover::run(
        context, [] { return 0; },
        [&](int) {
            ++runs;
            delete context;
        });
    handover::run(context, [&] { ++runs; });
    QTRY_COMPARE(handover::pending(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

// The end of a sign-in retires a holder that lives on until the event loop destroys it: a list
// decoded for the previous user, whose take was already on its way, must not reach it, nor may
// anything handed over to it later.
void TestHandover::retiredHolderTakesNothing()
{
    using handovertest::ListHolder;
    const QPointer<ListHolder> holder = Registry::instance().get<ListHolder>();
    handover::run(
        holder.data(), [] { return QStringList {"room of the previous user"}; },
        [h = holder.data()](QStringList rows) { h->rows = std::move(rows); });
    handover::waitForWorks(); // decoded, its take posted to the UI thread
    Registry::instance().startOver();
    QVERIFY(holder); // still there, until control is back in the event loop
    handover::run(holder.data(), [h = holder.data()] { h->rows.append("late"); });
    QCoreApplication::sendPostedEvents(); // the take's report, before the holder goes
    QCOMPARE(handover::pending(), 0);
    QVERIFY(holder);
    QVERIFY(holder->rows.isEmpty());

    // The next look-up is a fresh holder, whose line is open.
    ListHolder *next = Registry::instance().get<ListHolder>();
    QVERIFY(next != holder.data());
    handover::run(next, [next] { next->rows.append("next user"); });
    QCOMPARE(next->rows, QStringList {"next user"});
    Registry::instance().reset();
}

QTEST_GUILESS_MAIN(TestHandover)
#include "tst_handover.moc"
