#include "ui/pressgate.h"

#include <QElapsedTimer>

namespace {

PressGate::Clock &installedClock()
{
    static PressGate::Clock clock;
    return clock;
}

qint64 pressTime()
{
    if (const PressGate::Clock &clock = installedClock())
        return clock();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

} // namespace

bool PressGate::take()
{
    const qint64 now = pressTime();
    const bool counts = !last_ || now - *last_ >= intervalMs;
    last_ = now;
    return counts;
}

void PressGate::setClock(Clock clock)
{
    installedClock() = std::move(clock);
}
