// Start-up to the first fully painted sign-in frame, against a bare frameless Qt window that draws
// a line of text (startup_bare.cpp, a program that links nothing of ours).
//
//   bench_startup once      the program's own start-up steps (as main runs them) up to the end of
//                           the first complete paint pass of the sign-in frame; prints the
//                           milliseconds since main was entered and the heap in use, then ends
//   bench_startup [PAIRS]   runs `once` and the bare window in alternating pairs (15 by default)
//                           and prints the in-process figures and their ratios
//
// The whole-process figures (exec to exit, wall and CPU time) come from
// scripts/bench-startup.sh, which runs the same two programs offscreen and under Xvfb.

#include "app/areas.h"
#include "paintpass.h"
#include "shell/myapp.h"
#include "shell/startup.h"
#include "ui/appwindow.h"
#include "ui/fontwarmup.h"
#include "ui/largeimage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

int runOnce(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    FontWarmUp fonts;
    QApplication app(argc, argv);
    PaintPass pass;
    QTemporaryDir documents;
    MyApp::applyTheme(app);
    if (!openLocalStore(documents.path()).isEmpty())
        return 1;
    connectServiceClient();
    initAreas();
    fonts.finish();
    MyApp::show();

    QWidget *window = AppWindow::instance();
    const qint64 end = pass.waitFor(window, clock, [window] {
        const auto *page = window->findChild<QWidget *>(QStringLiteral("HotelLoginPage"));
        return page && page->isVisible();
    });
    // The window-sized pictures live outside the C library's heap; they count all the same.
    const qint64 held = heapInUse() + largeimage::bytesHeld();
    std::printf("%.3f %lld\n", end / 1e6, static_cast<long long>(held));
    std::fflush(stdout);
    // The figure is start to first frame: what tearing down would cost is not part of it.
    ::_exit(0);
}

struct Figures {
    QList<double> ms;
    QList<double> heap;
};

bool runChild(const QString &program, const QStringList &arguments, Figures &into)
{
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForFinished(60000))
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    bool msOk = false, heapOk = false;
    const double ms = fields.value(0).toDouble(&msOk);
    const double heap = fields.value(1).toDouble(&heapOk);
    if (!msOk || !heapOk)
        return false;
    into.ms.append(ms);
    into.heap.append(heap);
    return true;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "once")
        return runOnce(argc, argv);

    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("startup_bare"));
    Figures program, baseline;
    QList<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        // Alternate which of the two goes first, so that drift in the machine's speed evens out.
        Figures one, other;
        const bool ok = (i % 2 == 0)
            ? runChild(self, {QStringLiteral("once")}, one) && runChild(bare, {}, other)
            : runChild(bare, {}, other) && runChild(self, {QStringLiteral("once")}, one);
        if (!ok) {
            std::fprintf(
                stderr, "a run did not finish (is startup_bare built beside this program?)\n");
            return 1;
        }
        program.ms += one.ms;
        program.heap += one.heap;
        baseline.ms += other.ms;
        baseline.heap += other.heap;
        ratios.append(one.ms.first() / other.ms.first());
    }
    std::printf(
        "in-process, main entered to the end of the first complete paint pass (%d pairs)\n", pairs);
    std::printf("  bare window   median %7.1f ms   heap %6.2f MB\n", median(baseline.ms),
        median(baseline.heap) / 1048576.0);
    std::printf("  sign-in frame median %7.1f ms   heap %6.2f MB\n", median(program.ms),
        median(program.heap) / 1048576.0);
    std::printf("  ratio (median of pairs) %.2f   heap difference %+.2f MB\n", median(ratios),
        (median(program.heap) - median(baseline.heap)) / 1048576.0);
    return 0;
}
