// The baseline of bench_startup: a bare frameless Qt window of the sign-in frame's size that draws
// a line of text, shown the way the program shows its window (after the first event), timed to the
// end of its first complete paint pass. It links Qt alone.

#include "paintpass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x28, 0x2A, 0x37));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Hotel Login"));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    PaintPass pass;
    auto *window = new BareWindow;
    QTimer::singleShot(0, window, [window] {
        window->setMinimumSize(1024, 600);
        window->resize(1024, 600);
        window->show();
    });
    const qint64 end = pass.waitFor(window, clock);
    std::printf("%.3f %lld\n", end / 1e6, static_cast<long long>(heapInUse()));
    std::fflush(stdout);
    ::_exit(0);
}
