#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// The debug console: where reply bodies and failures go. There is no log file and no log level.
// It never receives a token, a password or an Authorization header: callers mask what they
// print (see maskSecrets in core/textform.h).
Q_DECLARE_LOGGING_CATEGORY(lcConsole)

#define console() qCDebug(lcConsole).noquote()

// A console line from code that may run on a decoding thread (the list decoders). On a thread
// where a ConsoleCollector stands (handover's workers) the line is kept, and the UI thread writes
// it when the work reports back; elsewhere it is written at once. So the console is written from
// the UI thread only, in the order things happened there.
void consoleLine(const QString &line);

// Keeps the consoleLine()s of its thread while it exists (collectors nest: the innermost keeps).
class ConsoleCollector {
public:
    ConsoleCollector();
    ~ConsoleCollector();
    ConsoleCollector(const ConsoleCollector &) = delete;
    ConsoleCollector &operator=(const ConsoleCollector &) = delete;

    void add(const QString &line) { lines_.append(line); }
    // The lines kept so far; they are no longer kept here.
    QStringList take();

private:
    QStringList lines_;
    ConsoleCollector *outer_;
};
