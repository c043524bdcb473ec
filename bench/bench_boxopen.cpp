// The first opening of a box of 100,000 frames against reading the same 100,000 entries from
// SQLite into a hash, in the same run. Both files are written first and sit in the system's file
// cache, as a box the program wrote itself does; each round opens the box anew (new Box, file read
// and decoded, entries built) and opens the database anew (new connection, every row read, texts
// decoded into a QHash reserved for them). The two alternate, the order swapping every round; the
// figure is the median of the rounds' ratios.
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

namespace {

constexpr int entryCount = 100000;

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
    bool ok = sqlite3_exec(db,
                  "CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT); BEGIN;", nullptr,
                  nullptr, nullptr)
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

// Milliseconds to open the box and have its entries; -1 when it failed.
double openBox()
{
    BoxStore &store = BoxStore::instance();
    store.closeAll();
    QElapsedTimer timer;
    timer.start();
    const BoxStore::Opened opened = store.open(QStringLiteral("bench"));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!opened.box || opened.box->count() != entryCount) {
        std::fprintf(stderr, "opening the box failed: %s\n", qPrintable(opened.error));
        return -1;
    }
    return ms;
}

// Milliseconds to read every entry of the database into a hash; -1 when it failed.
double readDatabase(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QHash<QString, QString> entries;
    entries.reserve(entryCount);
    sqlite3 *db = nullptr;
    sqlite3_stmt *select = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                  nullptr)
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
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!ok || step != SQLITE_DONE || entries.size() != entryCount) {
        std::fprintf(stderr, "reading the database failed\n");
        return -1;
    }
    return ms;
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
    QList<double> box, sqlite, ratios;
    for (int i = 0; i < rounds; ++i) {
        double b, s;
        if (i % 2 == 0) {
            b = openBox();
            s = readDatabase(database);
        } else {
            s = readDatabase(database);
            b = openBox();
        }
        if (b < 0 || s < 0)
            return 1;
        box.append(b);
        sqlite.append(s);
        ratios.append(b / s);
    }
    std::printf("100,000 entries, %d alternating rounds (medians)\n", rounds);
    std::printf("  SQLite into a hash     %8.2f ms (min %.2f, max %.2f)\n", median(sqlite),
        *std::min_element(sqlite.begin(), sqlite.end()),
        *std::max_element(sqlite.begin(), sqlite.end()));
    std::printf("  first open of the box  %8.2f ms (min %.2f, max %.2f)\n", median(box),
        *std::min_element(box.begin(), box.end()), *std::max_element(box.begin(), box.end()));
    std::printf("  ratio box / SQLite (median of rounds) %.2f\n", median(ratios));
    BoxStore::instance().closeAll();
    return 0;
}
