#include "core/handover.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

// A run that leaves threads behind at its end, as the program's runs do: pool threads idle with
// their expiry still to come, a pool that nothing joins, a thread asleep that wakes later to end,
// and one parked for good. In the sanitized build the leak check follows and must be clean
// whichever of them stand; tst_leakcheckmoment runs each case alone and reads which threads stood
// when the check ran.

namespace {

// Whether the thread `id` of this process is still there, as the kernel lists it.
bool threadLives(pid_t id)
{
    return std::filesystem::exists("/proc/self/task/" + std::to_string(id));
}

bool threadNamed(const std::string &name)
{
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        std::getline(comm, line);
        if (line == name)
            return true;
    }
    return false;
}

// Runs a work on `pool` and returns the kernel's id of the thread that ran it, which is then idle.
pid_t threadOfWork(QThreadPool &pool)
{
    std::atomic<pid_t> id = 0;
    QSemaphore ran;
    pool.start([&id, &ran] {
        id = gettid();
        ran.release();
    });
    ran.acquire();
    return id;
}

} // namespace

class TestThreadsAtEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void poolThreadsIdleAtTheEnd();
    void threadParkedForGood();
    // The last, so that little runs between their start and the end of the test.
    void poolThatNothingJoins();
    void threadAsleepThatWakesToEnd();
};

void TestThreadsAtEnd::poolThreadsIdleAtTheEnd()
{
    // The run outlasts an idle expiry, as a long page test outlasts the global pool's 30 s. The
    // expiry is shortened here: that changes when the idle thread wakes to end, not how.
    QThreadPool *global = QThreadPool::globalInstance();
    const int expiry = global->expiryTimeout();
    global->setExpiryTimeout(200);
    const pid_t expired = threadOfWork(*global);
    QTRY_VERIFY(!threadLives(expired));
    // Then a thread of each pool the program uses is idle at the end, its expiry still to come.
    global->setExpiryTimeout(expiry);
    QVERIFY(threadLives(threadOfWork(*global)));
    QObject context;
    bool taken = false;
    handover::run(
        &context, [] { return 1; }, [&taken](int) { taken = true; });
    QTRY_VERIFY(taken);
}

void TestThreadsAtEnd::threadParkedForGood()
{
    // The network's proxy thread: the first request to a host given by name asks it for the
    // host's proxy, as this does; it then waits for the next question until the process ends.
    QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("https://lake.test/logo.png"))));
    if (!threadNamed("QLibProxyWrappe"))
        QSKIP("this Qt asks for the system's proxies on the calling thread");
}

void TestThreadsAtEnd::poolThatNothingJoins()
{
    // A pool of the process's own, as a library may keep, that nothing waits for as the
    // application object goes: its idle thread wakes to end seconds after the test (time enough
    // for the test to end on a loaded machine first).
    static QThreadPool *pool = new QThreadPool;
    pool->setObjectName(QStringLiteral("unjoined")); // its threads' name
    pool->setExpiryTimeout(3000);
    QVERIFY(threadLives(threadOfWork(*pool)));
}

void TestThreadsAtEnd::threadAsleepThatWakesToEnd()
{
    // A thread of no pool, as a font or network library may start, asleep when the test ends and
    // waking seconds later to end.
    std::thread([] {
        pthread_setname_np(pthread_self(), "asleep");
        std::this_thread::sleep_for(std::chrono::seconds(3));
    }).detach();
    QTRY_VERIFY(threadNamed("asleep"));
}

QTEST_GUILESS_MAIN(TestThreadsAtEnd)
#include "tst_threadsatend.moc"
