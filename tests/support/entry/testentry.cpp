// The main function of an area's test program: runs the test entry its first argument names.
#include "support/entry/testentry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)

// The ids of the process's threads, as the kernel lists them.
std::set<std::string> threadIds()
{
    std::set<std::string> ids;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.insert(task.path().filename().string());
    return ids;
}

// Whether the thread `id` of this process is runnable (the kernel's state "R"): running or
// waiting for a core, as one on its way out is while it unwinds. An idle thread sleeps ("S").
bool runnable(const std::string &id)
{
    std::ifstream stat("/proc/self/task/" + id + "/stat");
    std::string line;
    std::getline(stat, line);
    // "<tid> (<name>) <state> ...": the name may hold blanks and parentheses, the state follows
    // the last ')'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'R';
}

// Waits until no thread is on its way out: until only this one is left, or the others have
// stayed the same and asleep for a while (those left then are idle until the process ends). Qt's
// threads are detached: QThread::wait(), and with it the ends of the thread pools and network
// managers as the application object goes, returns while the thread is still unwinding, and on a
// loaded machine it may wait for a core there for longer than any fixed while: so a thread that
// is still runnable is waited for, whatever the time, up to the deadline.
void waitForEndingThreads()
{
    using namespace std::chrono;
    const std::string self = std::to_string(gettid());
    const auto deadline = steady_clock::now() + seconds(10);
    std::set<std::string> seen = threadIds();
    int unchanged = 0;
    const auto othersRunnable = [&] {
        for (const std::string &id : seen) {
            if (id != self && runnable(id))
                return true;
        }
        return false;
    };
    while (seen.size() > 1 && (unchanged < 10 || othersRunnable())
        && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(20));
        std::set<std::string> now = threadIds();
        unchanged = now == seen ? unchanged + 1 : 0;
        seen = std::move(now);
    }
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
    // LeakSanitizer's scan at exit stops every thread and reads each one's stack and thread-local
    // blocks; a thread that frees its blocks meanwhile (one that is ending) crashes the scan
    // ("Tracer caught signal 11"). The test's application object is gone by now, and with it
    // every thread of the program (decoding, network) and of Qt's pools has been asked to end
    // and waited for; the scan runs once they are really gone, before the static objects' ends
    // could end any more. It then does not run again at exit.
#if defined(__SANITIZE_ADDRESS__)
    waitForEndingThreads();
    __lsan_do_leak_check();
#endif
    return result;
}
