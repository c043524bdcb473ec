/*
 * Builds a frame whose content is one spinner, held in the middle by equal stretches above and
 * below, then asks the main window for its set-up.
 */
#include "shell/loadingscreendata.h"

#include "ui/appwindow.h"
#include "ui/spinner.h"

#include <QVBoxLayout>

LoadingScreenData::LoadingScreenData(QWidget *parent)
    : FrameBase(Options{}, parent)
{
    setObjectName(QStringLiteral("LoadingScreenData"));
    auto *spinner = Spinner::colourCycling(5, this);
    spinner->setTrackColor(QColor(0x32, 0x36, 0x45));
    contentLayout()->addStretch(1);
    contentLayout()->addWidget(spinner, 0, Qt::AlignCenter);
    contentLayout()->addStretch(1);
    AppWindow::instance()->setUpWindow({1024, 600});
}
