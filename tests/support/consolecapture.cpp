/*
 * Routes messages of the category "brinmoor.console" into one shared list and passes the others to
 * the handler that was installed before.
 */
#include "support/consolecapture.h"

#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;
bool capturing = false;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "brinmoor.console") == 0)
        testenv::consoleLines().append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

namespace testenv {

QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

void captureConsole()
{
    // A second install would get this same handler back as the previous one, and a forwarded
    // message would then call itself without end.
    if (capturing)
        return;
    capturing = true;
    previousHandler = qInstallMessageHandler(handler);
}

void releaseConsole()
{
    if (!capturing)
        return;
    capturing = false;
    qInstallMessageHandler(previousHandler);
}

} // namespace testenv
