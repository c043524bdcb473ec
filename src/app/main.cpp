#include "app/areas.h"
#include "shell/myapp.h"
#include "shell/startup.h"
#include "ui/fontwarmup.h"
#include "ui/seams.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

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
    MyApp::show();
    return app.exec();
}
