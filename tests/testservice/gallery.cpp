// brinmoor-gallery FOLDER: a picture of every page of the program with the standalone test
// service's sample data, offscreen, one PNG per stop of the every-page walk (pagewalk.h) and an
// index.html that lists each page's name with its picture. scripts/gallery.sh builds and runs it.

#include "pagewalk.h"

#include "app/areas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// A file name of the stop's name: its letters and digits, the rest as single dashes.
QString fileName(int index, const QString &name)
{
    QString stem;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            stem += c;
        else if (!stem.endsWith(QLatin1Char('-')))
            stem += QLatin1Char('-');
    }
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    return QStringLiteral("%1-%2.png").arg(index, 3, 10, QLatin1Char('0')).arg(stem);
}

struct Entry {
    QString name;
    QString file; // empty when no picture was taken
    QString note; // why it was not shown, or the labels that end in an ellipsis
    bool problem = false;
};

QString indexPage(const QList<Entry> &entries)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Brinmoor pages</title>\n"
        "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;"
        "margin:8px;vertical-align:top;background:#fff;padding:6px}img{width:480px;"
        "border:1px solid #999}figcaption{max-width:480px}.problem{color:#b00}</style>\n"
        "</head><body>\n<h1>Brinmoor: every page with the sample data</h1>\n");
    for (const Entry &e : entries) {
        html += QStringLiteral("<figure><figcaption><b>%1</b>").arg(e.name.toHtmlEscaped());
        if (!e.note.isEmpty())
            html += QStringLiteral("<br><span class=\"%1\">%2</span>")
                        .arg(e.problem ? QStringLiteral("problem") : QString(),
                            e.note.toHtmlEscaped());
        html += QStringLiteral("</figcaption>");
        if (!e.file.isEmpty())
            html += QStringLiteral("<a href=\"%1\"><img src=\"%1\" alt=\"%2\"></a>")
                        .arg(e.file, e.name.toHtmlEscaped());
        html += QStringLiteral("</figure>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brinmoor-gallery FOLDER\n");
        return 2;
    }
    // Offscreen unless told otherwise: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "brinmoor-gallery: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    initAreas();
    pagewalk::Walk walk;
    if (!walk.failure().isEmpty()) {
        std::fprintf(stderr, "brinmoor-gallery: %s\n", qPrintable(walk.failure()));
        return 1;
    }

    QList<Entry> entries;
    int pictures = 0;
    int problems = 0;
    const QList<pagewalk::Stop> stops = pagewalk::stops();
    for (int i = 0; i < stops.size(); ++i) {
        const pagewalk::Stop &stop = stops.at(i);
        Entry entry;
        entry.name = stop.name;
        QString why;
        const pagewalk::Reached reached = walk.open(stop, &why);
        if (reached != pagewalk::Reached::Failed) {
            // A stop the sample data do not reach is shown as the walk left it, with why.
            entry.file = fileName(i + 1, stop.name);
            if (!walk.picture().save(folder + QLatin1Char('/') + entry.file))
                entry.file.clear();
            else
                ++pictures;
        }
        const QStringList cut = pagewalk::cutLabels(walk.shown());
        entry.problem = reached == pagewalk::Reached::Failed || !cut.isEmpty();
        entry.note = reached == pagewalk::Reached::Shown
            ? (cut.isEmpty() ? QString() : QStringLiteral("cut: ") + cut.join(QStringLiteral("; ")))
            : why;
        if (entry.problem)
            ++problems;
        std::printf("%3lld/%lld %s%s%s\n", static_cast<long long>(i + 1),
            static_cast<long long>(stops.size()), qPrintable(stop.name),
            entry.note.isEmpty() ? "" : ": ", qPrintable(entry.note));
        std::fflush(stdout);
        entries.append(entry);
    }
    QFile index(folder + QStringLiteral("/index.html"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || index.write(indexPage(entries).toUtf8()) < 0) {
        std::fprintf(stderr, "brinmoor-gallery: cannot write %s\n", qPrintable(index.fileName()));
        return 1;
    }
    std::printf("gallery: %d pictures of %lld stops in %.0f s, %d with a problem; %s\n", pictures,
        static_cast<long long>(stops.size()), clock.elapsed() / 1000.0, problems,
        qPrintable(index.fileName()));
    return problems ? 1 : 0;
}
