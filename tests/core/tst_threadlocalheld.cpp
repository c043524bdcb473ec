#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <dlfcn.h>

// What only thread-local storage holds is reachable at the sanitized build's leak check, and the
// check reads thread-local storage safely wherever glibc put its blocks.
//
// glibc allocates a loaded module's thread-local block with malloc when a thread first uses it.
// GCC 12's LeakSanitizer, told of each such block by its hook on __tls_get_addr, guesses the
// block's bounds: when the block begins 16 bytes into a page, it takes the 16 bytes before it for
// the header glibc 2.19 to 2.24 put there. With glibc 2.36 they are the allocator's own header of
// the block, so it recorded a range that cannot be, and the end-of-run scan faulted reading it
// ("Tracer caught signal 11") after every case had passed, whenever a library's block happened to
// land there. The tests run with that hook off (intercept_tls_get_addr=0, tests/CMakeLists.txt):
// the scan still reads static thread-local storage and each thread's control block, and reaches
// glibc's blocks from there. This case puts a block at the start of a page on purpose. With
// BRINMOOR_LEAK_ON_PURPOSE set it also loses one block, which the check must report, alone
// (tst_leakcheckmoment).

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sizes no other block of the run has, so that a report naming one of them is told apart.
constexpr std::size_t kHeldByLoadedModule = 1111;
constexpr std::size_t kHeldByProgram = 2222;

// In the program's own thread-local block, which the loader places at the thread's start.
thread_local void *heldByProgramThreadLocal;

// Blocks of the module's block's size, taken to place that block after them; kept to the end.
std::array<void *, 4096> placingBlocks;
std::size_t placingBlocksTaken = 0;

// Where the block lost on purpose is known for a moment.
void *volatile lostOnPurpose = nullptr;

using SlotsOfThread = void **(*)();
#endif

} // namespace

class TestThreadLocalHeld : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heldOnlyByThreadLocalStorage();
};

void TestThreadLocalHeld::heldOnlyByThreadLocalStorage()
{
#if !defined(__SANITIZE_ADDRESS__)
    QSKIP("only the sanitized build runs a leak check after the test");
#else
    const QString fixture
        = QCoreApplication::applicationDirPath() + QStringLiteral("/libbrinmoor_threadlocalfixture.so");
    QVERIFY2(QFile::exists(fixture), qPrintable(fixture));
    QTemporaryDir copies;
    QVERIFY(copies.isValid());

    // The allocator hands out fresh 16-byte blocks one after another, 32 bytes apart with its
    // header: take them until one ends its page, and the module's block, allocated next, begins
    // 16 bytes into the next page. Another allocation can come between; each try loads a copy of
    // the module, with a block of its own.
    bool placed = false;
    for (int copy = 0; copy < 16 && !placed; ++copy) {
        const QString file = copies.filePath(QStringLiteral("libthreadlocal%1.so").arg(copy));
        QVERIFY(QFile::copy(fixture, file));
        // Never closed: the block must stand when the check runs.
        void *module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(module, dlerror());
        const auto slotsOfThread
            = reinterpret_cast<SlotsOfThread>(dlsym(module, "brinmoorThreadLocalSlots"));
        QVERIFY2(slotsOfThread, dlerror());
        while (placingBlocksTaken < placingBlocks.size()) {
            void *block = std::malloc(16);
            placingBlocks[placingBlocksTaken++] = block;
            if (reinterpret_cast<std::uintptr_t>(block) % 4096 == 4096 - 16)
                break;
        }
        void **ownSlots = slotsOfThread(); // glibc allocates this thread's block here
        ownSlots[0] = std::malloc(kHeldByLoadedModule);
        placed = reinterpret_cast<std::uintptr_t>(ownSlots) % 4096 == 16;
    }
    QVERIFY2(placed, "no module's thread-local block began 16 bytes into a page");
    heldByProgramThreadLocal = std::malloc(kHeldByProgram);

    if (qEnvironmentVariableIsSet("BRINMOOR_LEAK_ON_PURPOSE")) {
        // Lost in a thread that has ended, so no stack still holds its address by chance.
        std::thread([] {
            lostOnPurpose = std::malloc(3333);
            lostOnPurpose = nullptr;
        }).join();
    }
#endif
}

QTEST_GUILESS_MAIN(TestThreadLocalHeld)
#include "tst_threadlocalheld.moc"
