#include "core/handover.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>

// Work handed to the decoding threads comes back to the UI thread in the order it was started for
// its context, whichever work ends first, and never to a context that has gone.

namespace {

// Holds works back until released (at the latest when it goes, so no thread waits for ever).
class Gate {
public:
    ~Gate() { open(); }
    void wait() { semaphore_.acquire(); }
    void open() { semaphore_.release(100); }

private:
    QSemaphore semaphore_;
};

} // namespace

class TestHandover : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takesKeepTheOrderOfTheirContext();
    void contextsDoNotWaitForEachOther();
    void goneContextGetsNothing();
};

void TestHandover::takesKeepTheOrderOfTheirContext()
{
    QObject context;
    QStringList taken;
    // Nothing waiting: a take without work runs at once.
    handover::run(&context, [&] { taken.append("at once"); });
    QCOMPARE(taken, QStringList {"at once"});

    Gate gate;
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

void TestHandover::contextsDoNotWaitForEachOther()
{
    QObject slow, quick;
    Gate gate;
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
    Gate gate;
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

QTEST_GUILESS_MAIN(TestHandover)
#include "tst_handover.moc"
