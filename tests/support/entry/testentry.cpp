// The main function of an area's test program: runs the test entry its first argument names.
#include "support/entry/testentry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)

struct TaskThread {
    std::string id;
    std::string name; // empty when the thread went while it was read
};

// The threads of this process but the calling one, as the kernel lists them: a thread is listed
// until it has ended for good, after its last instruction in user space.
std::vector<TaskThread> otherThreads()
{
    const std::string self = std::to_string(gettid());
    std::vector<TaskThread> threads;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        TaskThread thread {task.path().filename().string(), {}};
        if (thread.id == self)
            continue;
        std::ifstream comm(task.path() / "comm");
        std::getline(comm, thread.name);
        threads.push_back(std::move(thread));
    }
    return threads;
}

// Threads that may stand when the scan runs, by the name the kernel keeps (its first 15
// characters): each waits for good once started and ends only with the process's static objects,
// after the scan, so the scan never meets it on its way out.
// - QtNetwork's libproxy thread, started by the first request to a host given by name: it waits
//   on a semaphore for the next proxy question and has no idle expiry.
bool parkedForGood(const TaskThread &thread)
{
    return thread.name == "QLibProxyWrappe";
}

// Waits until every thread but this one has ended, but those parked for good. Every thread the
// program or Qt started has been asked to end and joined as the test's application object went:
// the global pool with its idle threads and the host look-up pool by Qt, the decoding pool and the
// network managers' threads by the program's post routines, QtTest's watchdog at the end of the
// run. But Qt's threads are detached, and QThread::wait() returns while the thread still unwinds;
// on a loaded machine it may stay there, asleep or waiting for a core, for seconds. A thread that
// nothing joins (a library's own pool, a thread asleep) may wake later to end. So no while of quiet
// ends this wait, only the threads' ends: a thread still there after a minute is named on stderr
// and the run fails (false).
bool waitForOtherThreads()
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    for (;;) {
        std::vector<TaskThread> ending = otherThreads();
        std::erase_if(ending, parkedForGood);
        if (ending.empty())
            return true;
        if (steady_clock::now() >= deadline) {
            std::fprintf(stderr, "The leak check ran with threads that had not ended in a minute:");
            for (const TaskThread &thread : ending)
                std::fprintf(stderr, " %s (%s)", thread.id.c_str(), thread.name.c_str());
            std::fprintf(stderr, "\n");
            return false;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
}

// With BRINMOOR_THREADS_AT_LEAK_CHECK set, prints the names of the threads that stand beside this
// one (for the test of this moment, tests/core/tst_leakcheckmoment.cpp).
void reportThreads(const char *when)
{
    if (!std::getenv("BRINMOOR_THREADS_AT_LEAK_CHECK"))
        return;
    std::fprintf(stderr, "threads %s:", when);
    for (const TaskThread &thread : otherThreads())
        std::fprintf(stderr, " [%s]", thread.name.c_str());
    std::fprintf(stderr, "\n");
}
#endif

std::map<std::string, testentry::Main> &entries()
{
    static std::map<std::string, testentry::Main> all;
    return all;
}

} // namespace

testentry::Entry::Entry(const char *file, Main main)
{
    std::string stem = file;
    if (const auto slash = stem.find_last_of('/'); slash != std::string::npos)
        stem.erase(0, slash + 1);
    if (stem.starts_with("tst_"))
        stem.erase(0, 4);
    if (const auto dot = stem.find('.'); dot != std::string::npos)
        stem.erase(dot);
    entries().emplace(stem, main);
}

int main(int argc, char *argv[])
{
    const auto found = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (found == entries().end()) {
        std::fprintf(stderr, "usage: %s <test> [QTest arguments]\n%s:", argv[0],
                     argc > 1 ? "no such test; the tests are" : "the tests are");
        for (const auto &[name, main] : entries())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // QTest reads the arguments after the program's name: the entry's name is not one of them.
    argv[1] = argv[0];
    const int result = found->second(argc - 1, argv + 1);
    // LeakSanitizer's scan stops every thread and reads each one's stack and thread-local blocks;
    // it must never meet a thread on its way out (the scan crashed, "Tracer caught signal 11",
    // after every case had passed). So it runs here, once the test's application object is gone
    // and every thread but those parked for good has ended, before the static objects' ends could
    // end any more. It then does not run again at exit.
#if defined(__SANITIZE_ADDRESS__)
    reportThreads("as the test ended");
    const bool ended = waitForOtherThreads();
    reportThreads("at the leak check");
    __lsan_do_leak_check();
    if (!ended)
        return 1;
#endif
    return result;
}
