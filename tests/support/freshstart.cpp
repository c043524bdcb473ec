/*
 * Tears down the window, the boxes and the registry's state, then opens the boxes in a new home
 * and only after that connects the service client and points it at the test's service.
 */
#include "support/freshstart.h"

#include "core/boxstore.h"
#include "core/registry.h"
#include "shell/startup.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/seams.h"

#include <QtGlobal>

namespace testenv {

QString freshStart(const TestService &service)
{
    AppWindow::destroyInstance();
    BoxStore::instance().closeAll();
    Registry::instance().reset();
    const QString documents = useFreshHome() + QStringLiteral("/Documents");
    DocumentsFolder::setPath(documents);
    const QString failure = openLocalStore(documents);
    // On failure the client is neither connected nor pointed at the service.
    if (!failure.isEmpty()) {
        qWarning("freshStart: %s", qPrintable(failure));
        return {};
    }
    connectServiceClient();
    service.pointClientHere();
    return documents;
}

} // namespace testenv
