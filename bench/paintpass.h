// The end of the first complete paint pass of a window, for the benchmarks.
//
// A window is painted whole when every widget of it that can be seen (a non-empty visible region)
// has had its paint event; Qt paints a pass and flushes it to the window within one event, so the
// pass is over when the event-loop call that delivered those paint events returns. Events already
// queued at that moment (a layout settling, an update asked for during the pass) are run too, and
// when they paint again the clock moves to the end of that pass: the frame counted is the one the
// user sees settle, not a half-laid-out first attempt.

#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

#include <malloc.h>

class PaintPass : public QObject {
public:
    PaintPass() { QCoreApplication::instance()->installEventFilter(this); }

    // Runs the event loop until `window` is painted whole and `ready` holds; answers the clock's
    // reading, in nanoseconds, at the end of the last paint pass.
    qint64 waitFor(
        QWidget *window, const QElapsedTimer &clock, const std::function<bool()> &ready = {})
    {
        const QPointer<QWidget> guard(window);
        qint64 lastPass = -1;
        int quietRounds = 0;
        for (;;) {
            const bool complete
                = guard && guard->isVisible() && (!ready || ready()) && paintedWhole(guard);
            if (complete && lastPass >= 0 && quietRounds >= 2)
                return lastPass;
            const int before = paints_;
            QCoreApplication::processEvents(
                complete ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
            if (paints_ != before) {
                lastPass = clock.nsecsElapsed();
                quietRounds = 0;
            } else if (complete) {
                ++quietRounds;
            }
        }
    }

    void forget() { painted_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted_.insert(watched);
            ++paints_;
        }
        return false;
    }

private:
    bool paintedWhole(QWidget *window) const
    {
        if (!window->visibleRegion().isEmpty() && !painted_.contains(window))
            return false;
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        for (QWidget *child : children) {
            if (child->isWindow() || !child->isVisible() || child->visibleRegion().isEmpty())
                continue;
            if (!painted_.contains(child))
                return false;
        }
        return true;
    }

    QSet<QObject *> painted_;
    int paints_ = 0;
};

// The bytes the process's allocator hands out at this moment (all arenas, mapped blocks included).
inline qint64 heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}
