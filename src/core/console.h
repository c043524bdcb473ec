#pragma once

#include <QLoggingCategory>

// The debug console: where reply bodies and failures go. There is no log file and no log level.
// It never receives a token, a password or an Authorization header: callers mask what they
// print (see maskSecrets in core/textform.h).
Q_DECLARE_LOGGING_CATEGORY(lcConsole)

#define console() qCDebug(lcConsole).noquote()
