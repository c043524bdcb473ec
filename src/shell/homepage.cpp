#include "shell/homepage.h"

#include "ui/appwindow.h"
#include "ui/slotview.h"

#include <QVBoxLayout>

HomePage::HomePage(QWidget *parent)
    : FrameBase(Options{.overlayTitleBar = true}, parent)
    , slot_(new SlotView(SlotView::Outer, this))
{
    setObjectName(QStringLiteral("HomePage"));
    contentLayout()->addWidget(slot_, 1);
    AppWindow::instance()->setUpWindow({1024, 600});
}
