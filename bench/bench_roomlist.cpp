// A long room list from reply to painted page: 100,000 rooms (about 22 MB of JSON).
//
//   decoding    record::decodeRows (what the room holder runs on its decoding thread) against
//               QJsonDocument::fromJson of the same bytes, alternating, median of the rounds;
//               also the list as QList<Allrooms>, and the document-tree decoder it replaced.
//   end to end  the real AllroomPage and room holder load the list from a loopback HTTP server on
//               a thread of its own: the UI thread's longest gap between two turns of its event
//               loop (a 1 ms timer), from the request to the painted list, against the UI-thread
//               time of the tree decoder, which ran there before.
//   memory      every allocation of the process is counted (malloc and friends are wrapped): the
//               heap a decoded list holds per row, and the highest heap while it is decoded with
//               the reply's text in hand; then, for the page, the heap held per row once it has
//               painted and the reply is gone, and the highest heap of the whole process from
//               the request to the painted page (the network's buffers included); all against
//               the JSON text (per row; whole).
//
// Run offscreen: bench_roomlist [rows] [rounds]

#include "core/handover.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "rooms/allrommsprovider.h"
#include "rooms/allroompage.h"
#include "rooms/allrooms.h"
#include "rooms/rooms.h"
#include "ui/datatable.h"

#include "roomreplies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <vector>

// ---- Counting every allocation ---------------------------------------------------------------

extern "C" {
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace heap {

std::atomic<long long> current {0};
std::atomic<long long> peak {0};

void added(void *p)
{
    if (!p)
        return;
    const auto size = static_cast<long long>(malloc_usable_size(p));
    const long long now = current.fetch_add(size) + size;
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
}

void removed(void *p)
{
    if (p)
        current.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}

void resetPeak()
{
    peak.store(current.load());
}

} // namespace heap

extern "C" {
void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    heap::added(p);
    return p;
}
void free(void *p)
{
    heap::removed(p);
    __libc_free(p);
}
void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    heap::added(p);
    return p;
}
void *realloc(void *old, size_t n)
{
    heap::removed(old);
    void *p = __libc_realloc(old, n);
    if (p)
        heap::added(p);
    else if (old && n) // failed: the old block stays
        heap::added(old);
    return p;
}
void *memalign(size_t alignment, size_t n)
{
    void *p = __libc_memalign(alignment, n);
    heap::added(p);
    return p;
}
void *aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}
int posix_memalign(void **out, size_t alignment, size_t n)
{
    void *p = memalign(alignment, n);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void *valloc(size_t n)
{
    return memalign(4096, n);
}
void *pvalloc(size_t n)
{
    return memalign(4096, (n + 4095) & ~size_t(4095));
}
}

namespace {

using allrooms::Allrooms;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class F> double msOf(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// ---- Decoding -------------------------------------------------------------------------------

void benchDecoding(const QByteArray &body, int rows, int rounds)
{
    std::vector<double> document, compact, list, tree;
    for (int round = 0; round < rounds; ++round) {
        document.push_back(msOf([&] { QJsonDocument d = QJsonDocument::fromJson(body); }));
        compact.push_back(msOf([&] { auto r = record::decodeRows<Allrooms>(body, nullptr); }));
        list.push_back(msOf([&] { auto r = record::decodeList<Allrooms>(body, nullptr); }));
        tree.push_back(msOf([&] { auto r = ::decodeList<Allrooms>(body, &Allrooms::fromJson); }));
    }
    const double base = median(document);
    std::printf("decoding %d rooms (%.1f MB), median of %d rounds\n", rows, body.size() / 1e6,
        rounds);
    std::printf("  %-44s %9.1f ms\n", "QJsonDocument::fromJson (baseline)", base);
    std::printf("  %-44s %9.1f ms  %5.2fx  (limit 1.2x)\n", "record::decodeRows -> record::List",
        median(compact), median(compact) / base);
    std::printf("  %-44s %9.1f ms  %5.2fx\n", "record::decodeList -> QList<Allrooms>",
        median(list), median(list) / base);
    std::printf("  %-44s %9.1f ms  %5.2fx\n", "document tree + fromJson (before)", median(tree),
        median(tree) / base);
}

// ---- Memory held by the list alone ------------------------------------------------------------

void benchHeld(const QByteArray &body, int rows)
{
    const double text = double(body.size());
    const double textPerRow = text / rows;
    struct Use {
        double heldPerRow; // what the list keeps
        double peak; // the highest heap while decoding, with the reply's text, over the text
    };
    const auto use = [&](auto decode) {
        const long long before = heap::current.load();
        heap::resetPeak();
        auto kept = decode();
        return Use {double(heap::current.load() - before) / rows,
            (double(heap::peak.load() - before) + text) / text};
    };
    const Use compact = use([&] { return record::decodeRows<Allrooms>(body, nullptr); });
    const Use list = use([&] { return record::decodeList<Allrooms>(body, nullptr); });
    const Use tree = use([&] { return ::decodeList<Allrooms>(body, &Allrooms::fromJson); });
    std::printf("heap of the decoded list (JSON text: %.0f bytes per row)\n", textPerRow);
    std::printf("  %-44s %9s %8s %16s\n", "", "per row", "x text", "peak x text");
    const auto line = [&](const char *what, const Use &u, const char *limits) {
        std::printf("  %-44s %7.0f B %7.2fx %15.2fx  %s\n", what, u.heldPerRow,
            u.heldPerRow / textPerRow, u.peak, limits);
    };
    line("record::List<Allrooms>", compact, "(limits 1.5x, 3x)");
    line("QList<Allrooms>, texts shared", list, "");
    line("QList<Allrooms> from the tree (before)", tree, "");
}

// ---- From reply to painted page -------------------------------------------------------------

void benchPage(const QByteArray &body, int rows)
{
    QThread serverThread;
    LoopbackServer server({}, body);
    serveFromThread(server, serverThread);

    // What the tree decoder cost the UI thread, where it ran before.
    const double treeOnUiThread
        = msOf([&] { auto r = ::decodeList<Allrooms>(body, &Allrooms::fromJson); });

    const long long before = heap::current.load();
    heap::resetPeak();

    QElapsedTimer clock;
    clock.start();
    double lastTick = 0, longestGap = 0, replyAt = -1, rowsAt = -1;
    long long heapAtReply = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);

    AllroomPage page;
    page.resize(1083, 600);
    page.show();

    QEventLoop loop;
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        if (replyAt < 0 && handover::pending() > 0) { // the reply is in, its decoding started
            replyAt = now;
            heapAtReply = heap::current.load();
            heap::resetPeak();
        }
        if (!page.isBusy() && page.table()->model()->rowCount() == rows) {
            page.repaint(); // every cell of the first screen painted, as the next frame would
            rowsAt = double(clock.nsecsElapsed()) / 1e6;
            longestGap = std::max(longestGap, rowsAt - lastTick);
            loop.quit();
        }
    });
    lastTick = double(clock.nsecsElapsed()) / 1e6;
    probe.start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit); // never wait for ever
    loop.exec();
    probe.stop();
    const long long peak = heap::peak.load();

    // The reply and its buffers go (deleteLater included); what stays is the list the page shows.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const long long held = heap::current.load() - before;

    const double text = double(body.size());
    std::printf("AllroomPage, %d rooms from a loopback server\n", rows);
    if (rowsAt < 0) {
        std::printf("  the list did not arrive\n");
    } else {
        std::printf("  %-44s %9.1f ms\n", "request to painted list", rowsAt);
        std::printf("  %-44s %9.1f ms\n", "reply to painted list", rowsAt - replyAt);
        std::printf("  %-44s %9.1f ms  (limit 50 ms; the tree decoder alone took %.1f ms "
                    "of it before)\n",
            "longest UI-thread gap", longestGap, treeOnUiThread);
        std::printf("  %-44s %9.0f B   %5.2fx of the text per row (limit 1.5x)\n",
            "heap held afterwards, per row", double(held) / rows, double(held) / text);
        std::printf("  %-44s %9.1f MB  %5.2fx of the text\n",
            "highest heap, reply to painted (whole process)", (peak - before) / 1e6,
            double(peak - before) / text);
        std::printf("  %-44s %9.1f MB  %5.2fx of the text\n", "  of which held as the reply came",
            (heapAtReply - before) / 1e6, double(heapAtReply - before) / text);
    }
    serverThread.quit();
    serverThread.wait();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    initRooms();

    const QByteArray body = roomsJson(rows);
    benchDecoding(roomsJson(200), 200, rounds * 100);
    benchDecoding(body, rows, rounds);
    benchHeld(body, rows);
    benchPage(body, rows);
    Registry::instance().reset();
    return 0;
}
