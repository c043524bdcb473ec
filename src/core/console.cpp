#include "core/console.h"

Q_LOGGING_CATEGORY(lcConsole, "brinmoor.console")
