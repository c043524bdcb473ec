// The room board against the room list, at 1,000, 5,000 and 100,000 rooms, in one run.
//
// Each measurement runs in a process of its own (this program started again with --one), so
// that what one page leaves in the allocator never counts for the next. There the real page
// (SingleRoomBooking, or the room list AllroomPage) loads its rooms from a loopback HTTP server on
// a thread of its own, and the program reads:
//   longest gap   the UI thread's longest gap between two ticks of a 1 ms timer, from the request
//                 to the first screen of tiles or rows painted; for the board also the switch to
//                 the "Booked" tab (built then, from the held rooms) and the End key (the last
//                 tile scrolled into view and painted)
//   memory held   once the page is painted and the reply's buffers are gone: the heap in use and
//                 the resident set (after the allocator gave back what it could), each against
//                 the figure before the page was made, per room
//
// Goal: no gap over 100 ms, and no more memory per room on the board than on the list.
//
// Run offscreen: bench_roomboard [sizes...]   (default 1000 5000 100000)

#include "booking/bookedroompage.h"
#include "booking/roomtilestab.h"
#include "booking/singleroombooking.h"
#include "core/serviceclient.h"
#include "rooms/allroompage.h"
#include "rooms/rooms.h"
#include "ui/datatable.h"
#include "ui/tileview.h"

#include "paintpass.h"
#include "roomreplies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTabBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Runs the event loop until `ready` holds (checked at every tick of a 1 ms timer), then paints
// `page` once more as the next frame would; answers the longest gap between two ticks and the
// time it all took, in milliseconds.
struct Gap {
    double longest = 0;
    double total = -1; // -1: `ready` never came
};
Gap watch(QWidget *page, const std::function<bool()> &ready, const std::function<void()> &start)
{
    QElapsedTimer clock;
    clock.start();
    Gap gap;
    double lastTick = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QEventLoop loop;
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        gap.longest = std::max(gap.longest, now - lastTick);
        lastTick = now;
        if (gap.total < 0 && ready()) {
            page->repaint();
            const double painted = double(clock.nsecsElapsed()) / 1e6;
            gap.longest = std::max(gap.longest, painted - lastTick);
            gap.total = painted;
            loop.quit();
        }
    });
    probe.start();
    // The start is a turn of the loop of its own, timed like any other.
    QTimer::singleShot(0, &loop, [&] {
        const double before = double(clock.nsecsElapsed()) / 1e6;
        start();
        const double after = double(clock.nsecsElapsed()) / 1e6;
        gap.longest = std::max(gap.longest, after - before);
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit); // never wait for ever
    loop.exec();
    return gap;
}

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One page of `rooms` rooms: prints "gap total heapPerRoom rssPerRoom [gap of the tab switch,
// gap of End]".
int measureOne(const QString &kind, int rooms)
{
    const bool board = kind == QLatin1String("board");
    initRooms();
    QThread serverThread;
    LoopbackServer server(board ? QHash<QByteArray, QByteArray> {{"/api/bookings", boardJson(rooms)}}
                                : QHash<QByteArray, QByteArray> {{"/api/rooms", roomsJson(rooms)}});
    serveFromThread(server, serverThread);

    // The fonts, the style and the window system are up before the clock starts.
    {
        QWidget warm;
        warm.resize(400, 300);
        warm.show();
        PaintPass pass;
        QElapsedTimer clock;
        clock.start();
        pass.waitFor(&warm, clock);
    }
    settle();
    ::malloc_trim(0);
    const qint64 heapBefore = heapInUse();
    const qint64 rssBefore = residentBytes();

    std::unique_ptr<QWidget> page;
    std::function<bool()> shown;
    if (board) {
        auto *b = new SingleRoomBooking;
        shown = [b, rooms] {
            return b->roomsState() == SingleRoomBooking::Rooms::Shown && b->currentTab()
                && b->currentTab()->model()->rowCount() == rooms;
        };
        page.reset(b);
    } else {
        auto *list = new AllroomPage;
        shown = [list, rooms] {
            return !list->isBusy() && list->table()->model()->rowCount() == rooms;
        };
        page.reset(list);
    }
    page->resize(1400, 900);
    const Gap load = watch(page.get(), shown, [&] { page->show(); });
    if (load.total < 0) {
        std::printf("RESULT failed\n");
        return 1;
    }
    settle();
    ::malloc_trim(0);
    const double heapPerRoom = double(heapInUse() - heapBefore) / rooms;
    const double rssPerRoom = double(residentBytes() - rssBefore) / rooms;
    std::printf("RESULT %.1f %.1f %.0f %.0f", load.longest, load.total, heapPerRoom, rssPerRoom);

    if (board) {
        auto *b = static_cast<SingleRoomBooking *>(page.get());
        const int booked = (rooms + 2) / 3;
        const Gap tab = watch(b,
            [b, booked] {
                return b->bookedTab() && b->bookedTab()->model()->rowCount() == booked;
            },
            [b] { b->tabBar()->setCurrentIndex(2); });
        TileView *view = nullptr;
        const Gap end = watch(b,
            [&view] {
                return view && view->viewport()->rect().contains(
                           view->tileRect(view->model()->rowCount() - 1));
            },
            [b, &view] {
                view = b->currentTab()->view();
                view->setFocus();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
                QCoreApplication::sendEvent(view, &press);
            });
        std::printf(" %.1f %.1f", tab.longest, end.longest);
    }
    std::printf("\n");
    page.reset();
    serverThread.quit();
    serverThread.wait();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--one"))
        return measureOne(args.value(1), args.value(2).toInt());

    QList<int> sizes;
    for (const QString &arg : args)
        sizes.append(std::max(1, arg.toInt()));
    if (sizes.isEmpty())
        sizes = {1000, 5000, 100000};

    std::printf("%-8s %-6s %12s %14s %12s %12s %12s %10s\n", "rooms", "page", "longest gap",
        "to painted", "heap/room", "RSS/room", "tab switch", "End key");
    for (const int rooms : sizes) {
        for (const QString &kind : {QStringLiteral("list"), QStringLiteral("board")}) {
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            one.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--one"), kind, QString::number(rooms)});
            one.waitForFinished(300000);
            QByteArray result;
            for (const QByteArray &line : one.readAllStandardOutput().split('\n')) {
                if (line.startsWith("RESULT "))
                    result = line.mid(7);
            }
            const QList<QByteArray> f = result.split(' ');
            if (f.size() < 4) {
                std::printf("%-8d %-6s did not finish (%s)\n", rooms, qPrintable(kind),
                    result.constData());
                continue;
            }
            std::printf("%-8d %-6s %9s ms %11s ms %10s B %10s B", rooms, qPrintable(kind),
                f[0].constData(), f[1].constData(), f[2].constData(), f[3].constData());
            if (f.size() >= 6)
                std::printf(" %9s ms %7s ms", f[4].constData(), f[5].constData());
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
