/*
 * Measures the gap between two presses on one clock, either an installed function or a
 * process-wide monotonic timer.
 */
#include "ui/pressgate.h"

#include <QElapsedTimer>

namespace {

PressGate::Clock &installedClock()
{
    static PressGate::Clock clock;
    return clock;
}

int &installedClockId()
{
    static int id = 0;
    return id;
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
    // Presses at 0, 400 and 800 ms give true, false, false: the third is measured from 400, not
    // from 0.
    const bool counts = !last_ || now - *last_ >= intervalMs;
    last_ = now;
    return counts;
}

qint64 PressGate::now()
{
    return pressTime();
}

int PressGate::clockId()
{
    return installedClockId();
}

void PressGate::setClock(Clock clock)
{
    installedClock() = std::move(clock);
    ++installedClockId();
}
