/*
 * Routes lines through a thread-local pointer to the innermost collector; each collector restores
 * the one before it, so collectors must end in the reverse order of their creation.
 */
#include "core/console.h"

#include <utility>

Q_LOGGING_CATEGORY(lcConsole, "brinmoor.console")

namespace {

thread_local ConsoleCollector *currentCollector = nullptr;

} // namespace

ConsoleCollector::ConsoleCollector()
    : outer_(currentCollector)
{
    currentCollector = this;
}

ConsoleCollector::~ConsoleCollector()
{
    currentCollector = outer_;
}

QStringList ConsoleCollector::take()
{
    return std::exchange(lines_, {});
}

void consoleLine(const QString &line)
{
    if (currentCollector)
        currentCollector->add(line);
    else
        console() << line;
}
