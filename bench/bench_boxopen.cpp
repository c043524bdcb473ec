// The first opening of a box of 100,000 frames against reading the same 100,000 entries from
// SQLite into a hash, in the same run. Both files are written first and sit in the system's file
// cache, as a box the program wrote itself does; each round opens the box anew (new Box, file read
// and decoded, entries built) and opens the database anew (new connection, every row read, texts
// decoded into a QHash reserved for them). Before each timed step the previous step's memory is
// handed back (malloc_trim): each starts from a settled heap, as a first opening in a new process
// does, and neither pays for sorting what the other freed. Each step is timed on the wall clock
// and by the CPU time of the thread (which a busy machine disturbs less). The two alternate, the
// order swapping every round; the figures are the medians of the rounds' ratios.
//
//   bench_boxopen [ROUNDS]       (15 by default)
//
// SQLite is linked by this benchmark only; the program itself never uses it.

#include "core/boxformat.h"
#include "core/boxstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include <ctime>
#include <malloc.h>

namespace {

constexpr int entryCount = 100000;

struct Cost {
    double wall = -1; // milliseconds
    double cpu = -1;
};

// Wall and thread CPU time since construction.
class Stopwatch {
public:
    Stopwatch()
    {
        wall_.start();
        cpu_ = cpuNow();
    }
    Cost read() const { return Cost {wall_.nsecsElapsed() / 1e6, (cpuNow() - cpu_) / 1e6}; }

private:
    static qint64 cpuNow()
    {
        timespec t {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    QElapsedTimer wall_;
    qint64 cpu_ = 0;
};

QString key(int i)
{
    return QStringLiteral("field%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString value(int i)
{
    return QStringLiteral("value of entry %1").arg(i);
}

bool writeBox(const QString &path)
{
    QByteArray file;
    for (int i = 0; i < entryCount; ++i)
        BoxFormat::appendFrame(file, BoxKey::text(key(i)), BoxValue::text(value(i)), nullptr);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

bool writeDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT); BEGIN;",
                  nullptr, nullptr, nullptr)
        == SQLITE_OK;
    sqlite3_stmt *insert = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "INSERT INTO entries VALUES (?, ?)", -1, &insert, nullptr)
            == SQLITE_OK;
    for (int i = 0; ok && i < entryCount; ++i) {
        const QByteArray k = key(i).toUtf8(), v = value(i).toUtf8();
        sqlite3_bind_text(insert, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// What opening the box and having its entries costs; negative when it failed.
Cost openBox()
{
    BoxStore &store = BoxStore::instance();
    store.closeAll();
    ::malloc_trim(0);
    const Stopwatch watch;
    const BoxStore::Opened opened = store.open(QStringLiteral("bench"));
    const Cost cost = watch.read();
    if (!opened.box || opened.box->count() != entryCount) {
        std::fprintf(stderr, "opening the box failed: %s\n", qPrintable(opened.error));
        return Cost();
    }
    return cost;
}

// What reading every entry of the database into a hash costs; negative when it failed.
Cost readDatabase(const QString &path)
{
    ::malloc_trim(0);
    const Stopwatch watch;
    QHash<QString, QString> entries;
    entries.reserve(entryCount);
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    bool ok
        = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &select, nullptr)
            == SQLITE_OK;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(select)) == SQLITE_ROW) {
        const auto *k = reinterpret_cast<const char *>(sqlite3_column_text(select, 0));
        const int kn = sqlite3_column_bytes(select, 0);
        const auto *v = reinterpret_cast<const char *>(sqlite3_column_text(select, 1));
        const int vn = sqlite3_column_bytes(select, 1);
        entries.insert(QString::fromUtf8(k, kn), QString::fromUtf8(v, vn));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    const Cost cost = watch.read();
    if (!ok || step != SQLITE_DONE || entries.size() != entryCount) {
        std::fprintf(stderr, "reading the database failed\n");
        return Cost();
    }
    return cost;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("bench.sqlite"));
    if (!folder.isValid() || !writeBox(folder.filePath(QStringLiteral("bench.box")))
        || !writeDatabase(database))
        return 1;
    BoxStore::instance().init(folder.path());

    // One of each before counting, so both files are read from the file cache alike.
    openBox();
    readDatabase(database);
    QList<double> boxWall, boxCpu, sqliteWall, sqliteCpu, wallRatios, cpuRatios;
    for (int i = 0; i < rounds; ++i) {
        Cost b, s;
        if (i % 2 == 0) {
            b = openBox();
            s = readDatabase(database);
        } else {
            s = readDatabase(database);
            b = openBox();
        }
        if (b.wall < 0 || s.wall < 0)
            return 1;
        boxWall.append(b.wall);
        boxCpu.append(b.cpu);
        sqliteWall.append(s.wall);
        sqliteCpu.append(s.cpu);
        wallRatios.append(b.wall / s.wall);
        cpuRatios.append(b.cpu / s.cpu);
    }
    std::printf(
        "100,000 entries, %d alternating rounds (medians; wall clock, thread CPU time)\n", rounds);
    std::printf("  SQLite into a hash     %8.2f ms wall  %8.2f ms cpu\n", median(sqliteWall),
        median(sqliteCpu));
    std::printf(
        "  first open of the box  %8.2f ms wall  %8.2f ms cpu\n", median(boxWall), median(boxCpu));
    std::printf("  ratio box / SQLite (median of rounds)  wall %.2f  cpu %.2f\n",
        median(wallRatios), median(cpuRatios));
    BoxStore::instance().closeAll();
    return 0;
}
