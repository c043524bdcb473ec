#include "app/areas.h"
#include "core/networkmodule.h"
#include "shell/myapp.h"
#include "shell/startup.h"
#include "ui/fontwarmup.h"
#include "ui/seams.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// Starts loading the network module once the first frame has been painted: loading it sooner
// would compete with the first frame for the disk and the memory map, and the first request
// (Login) comes later still. A request sent before then loads it itself.
class LoadNetworkAfterFirstPaint : public QObject {
public:
    explicit LoadNetworkAfterFirstPaint(QObject *parent)
        : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint pass this event belongs to.
            QTimer::singleShot(0, [] { network::preload(); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // 1. The toolkit, so that platform services can be used before the first page; the font
    // configuration loads meanwhile.
    FontWarmUp fonts;
    QApplication app(argc, argv);
    MyApp::applyTheme(app);

    // 2-5. The documents folder, the local store and its four boxes.
    const QString failure = openLocalStore(DocumentsFolder::path());
    if (!failure.isEmpty()) {
        const QString text = QStringLiteral("Brinmoor cannot start: %1.").arg(failure);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("Brinmoor"), text);
        return 1;
    }
    connectServiceClient();

    // 6. The registry creates each state holder when a page first looks it up; the areas
    // register their pages.
    initAreas();

    // 7. The root view.
    fonts.finish();
    new LoadNetworkAfterFirstPaint(&app);
    MyApp::show();
    return app.exec();
}
