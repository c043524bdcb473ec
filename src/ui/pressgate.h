#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// One press, one send, even when the service is faster than a double-click: a button that sends
// takes a press only when half a second has passed since its last press. A fast reply brings a
// button back from its spinner (or ends a dialog's pending flag) within a few dozen
// milliseconds, so the second click of a double-click would otherwise send the record again.
// The shared buttons that send keep one each: BusyButton (every form page's save button), a
// FormDialog's buttons, a table's action buttons.
class PressGate {
public:
    static constexpr int intervalMs = 500;

    // Whether a press now counts: the first one does, and one that comes `intervalMs` or more
    // after the press before it. Every press, counted or not, starts the half second again, so a
    // burst of clicks sends once.
    bool take();

    // The clock every gate reads, in milliseconds (a monotonic one unless a test sets its own;
    // an empty function restores it). The test kit's moves on a second at each reading, so that
    // the presses of a script stand for a user's separate presses; a test of a double-click
    // holds it still.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);
    // A reading of that clock (the kit's moves on at each reading, as at each press).
    static qint64 now();
    // Which clock now() reads: another after each setClock, so that a time read from one clock
    // is never compared with another's.
    static int clockId();

private:
    std::optional<qint64> last_; // when the last press came; nothing before the first
};
