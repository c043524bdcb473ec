// bench_boxstore: what the local box store costs at a size far beyond the program's own boxes.
//
//   1. opening a box whose data file holds 100,000 frames (read whole, parsed, entries built);
//   2. 10,000 puts, made in one go as the program makes them, until the last one is on disk;
//   3. one compaction of the resulting file (115,001 frames down to 100,000), timed as the put
//      that makes it due.
//
// A small timer harness: each step runs once on a fresh temporary folder, as a user would meet it.

#include "core/boxformat.h"
#include "core/boxstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int frameCount = 100000;
constexpr int putCount = 10000;

QString key(int i)
{
    return QStringLiteral("field%1").arg(i, 6, 10, QLatin1Char('0'));
}

void waitUntilIdle(Box *box)
{
    while (!box->isIdle())
        QCoreApplication::processEvents();
}

void report(const char *what, qint64 nanoseconds, int count)
{
    std::printf("%-52s %10.2f ms", what, nanoseconds / 1e6);
    if (count > 1)
        std::printf("   (%.2f us each)", nanoseconds / 1e3 / count);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    QByteArray file;
    for (int i = 0; i < frameCount; ++i) {
        BoxFormat::appendFrame(file, BoxKey::text(key(i)),
            BoxValue::text(QStringLiteral("value of entry %1").arg(i)), nullptr);
    }
    QFile out(folder.filePath(QStringLiteral("bench.box")));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return 1;
    out.close();
    std::printf("data file: %d frames, %lld bytes\n", frameCount, qlonglong(file.size()));

    BoxStore &store = BoxStore::instance();
    store.init(folder.path());
    QElapsedTimer timer;

    timer.start();
    const BoxStore::Opened opened = store.open(QStringLiteral("bench"));
    report("open a box of 100,000 frames", timer.nsecsElapsed(), 1);
    if (!opened.box) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 1;
    }
    Box *box = opened.box;

    timer.restart();
    for (int i = 0; i < putCount; ++i)
        box->put(key(i * 7 % frameCount), BoxValue::text(QStringLiteral("changed %1").arg(i)));
    const qint64 queued = timer.nsecsElapsed();
    waitUntilIdle(box);
    const qint64 written = timer.nsecsElapsed();
    report("10,000 puts: visible to get (memory only)", queued, putCount);
    report("10,000 puts: all appended to the data file", written, putCount);

    // Bring the box to the brink of compaction (more than 15% superseded), then time the put that
    // tips it over.
    const int needed = int(frameCount * 0.15) - box->supersededCount();
    for (int i = 0; i < needed; ++i)
        box->put(key(i), BoxValue::integer(i));
    waitUntilIdle(box);
    const qint64 before = QFileInfo(box->dataFilePath()).size();
    timer.restart();
    QFuture<BoxResult> tipping = box->put(key(0), BoxValue::text(QStringLiteral("last")));
    waitUntilIdle(box);
    const qint64 compacted = timer.nsecsElapsed();
    if (!tipping.result().ok || box->supersededCount() != 0) {
        std::fprintf(stderr, "no compaction: %s\n", qPrintable(tipping.result().error));
        return 1;
    }
    report("one compaction (the put that makes it due)", compacted, 1);
    std::printf("data file before %lld bytes, after %lld bytes\n", qlonglong(before),
        qlonglong(QFileInfo(box->dataFilePath()).size()));

    store.closeAll();
    return 0;
}
