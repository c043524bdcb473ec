// Start-up to the first frame, against a bare Qt window built the same way.
//
// Each run is a fresh process (so fonts, resources and the store are cold the same way for both):
//   bench_startup brinmoor   -> the program's start-up steps, up to the first frame drawn
//   bench_startup bare       -> a frameless QWidget of the same size, up to its first paint
//   bench_startup            -> runs each of the two 15 times as child processes and prints the
//                               median and spread of the in-process figures
// Run it under xvfb-run (or QT_QPA_PLATFORM=offscreen).

#include "rooms/rooms.h"
#include "shell/myapp.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "ui/appwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Stops the clock at the first paint of the watched window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("%.3f\n", clock_.nsecsElapsed() / 1e6);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer &clock_;
    bool done_ = false;
};

int runOnce(int argc, char **argv, bool brinmoor)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    FirstPaint watcher(clock);
    QTemporaryDir documents;
    if (brinmoor) {
        MyApp::applyTheme(app);
        if (!openLocalStore(documents.path()).isEmpty())
            return 1;
        connectServiceClient();
        initShell();
        initRooms();
        AppWindow::instance()->installEventFilter(&watcher);
        MyApp::show();
    } else {
        auto *window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window->installEventFilter(&watcher);
        QTimer::singleShot(0, window, [window] {
            window->setMinimumSize(1024, 600);
            window->resize(1024, 600);
            window->show();
        });
    }
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        return runOnce(argc, argv, QByteArray(argv[1]) == "brinmoor");

    QCoreApplication app(argc, argv);
    for (const char *which : {"bare", "brinmoor"}) {
        QList<double> ms;
        for (int i = 0; i < 15; ++i) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(which)});
            child.waitForFinished(30000);
            bool ok = false;
            const double value = child.readAllStandardOutput().trimmed().toDouble(&ok);
            if (ok)
                ms.append(value);
        }
        std::sort(ms.begin(), ms.end());
        if (ms.isEmpty()) {
            std::printf("%-9s no run finished\n", which);
            continue;
        }
        std::printf("%-9s to first paint: median %.1f ms (min %.1f, max %.1f, %lld runs)\n", which,
                    ms.at(ms.size() / 2), ms.first(), ms.last(), static_cast<long long>(ms.size()));
    }
    return 0;
}
