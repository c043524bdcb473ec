#pragma once

#include <QStringList>

// Captures what the program writes to its debug console, so tests can read it (and check that no
// secret reaches it). Other messages go on to the previous handler.
namespace testenv {

// Starts capturing (once per test program is enough; a second call changes nothing).
void captureConsole();
// Gives the message handling back to the previous handler.
void releaseConsole();
// The console lines captured since the last clear().
QStringList &consoleLines();

} // namespace testenv
