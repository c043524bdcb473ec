/*
 * Gives a test process its own home folders and decides which rows of a data table it runs. Each
 * new home joins the end of a process-wide list, and the documents path is read from the last
 * entry, so it follows the latest home.
 */
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The fresh homes of this process; kept (and removed) until the process ends.
std::vector<std::unique_ptr<QTemporaryDir>> &homes()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> list;
    return list;
}

} // namespace

namespace testenv {

QString useFreshHome()
{
    auto dir = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + QStringLiteral("/brinmoor-test-XXXXXX"));
    // qFatal ends the process, so no test goes on with the user's real home.
    if (!dir->isValid())
        qFatal("testenv: cannot create a temporary home: %s", qPrintable(dir->errorString()));
    const QString home = dir->path();
    QDir(home).mkpath(QStringLiteral("Documents"));
    QDir(home).mkpath(QStringLiteral(".config"));
    QDir(home).mkpath(QStringLiteral(".local/share"));
    QDir(home).mkpath(QStringLiteral(".cache"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    // The documents folder is $HOME/Documents unless user-dirs.dirs says otherwise; say it.
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // A QTemporaryDir deletes its folder when destroyed, so without this move the home would
    // vanish on return.
    homes().push_back(std::move(dir));
    return home;
}

QString documentsPath()
{
    if (homes().empty())
        return QString();
    return homes().back()->path() + QStringLiteral("/Documents");
}

bool inPart(int row)
{
    const QStringList part
        = qEnvironmentVariable("BRINMOOR_TEST_PART").split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool ok = part.size() == 2;
    const int k = ok ? part.at(0).toInt(&ok) : 0;
    const int n = ok ? part.at(1).toInt(&ok) : 0;
    if (!ok || n < 1 || k < 1 || k > n) {
        // The static's initialiser runs once, so a malformed value warns once per process, not
        // once per row; an unset variable stays silent.
        static const bool warned = [&part] {
            if (!part.isEmpty())
                qWarning("testenv: BRINMOOR_TEST_PART is not \"k/n\": every row runs");
            return true;
        }();
        Q_UNUSED(warned);
        return true;
    }
    // With "2/3", k - 1 is 1, so rows 1, 4 and 7 run; parts 1/3 to 3/3 together cover each row
    // exactly once.
    return row % n == k - 1;
}

} // namespace testenv
