/*
 * Builds the frame around a single slot that takes the spare space, and uses one size for both the
 * frame and the application window.
 */
#include "shell/homepage.h"

#include "ui/appwindow.h"
#include "ui/slotview.h"

#include <QVBoxLayout>

namespace {
constexpr QSize homeWindowSize(1024, 600);
}

HomePage::HomePage(QWidget *parent)
    : FrameBase(Options {.overlayTitleBar = true, .size = homeWindowSize}, parent)
    , slot_(new SlotView(SlotView::Outer, this))
{
    setObjectName(QStringLiteral("HomePage"));
    contentLayout()->addWidget(slot_, 1);
    AppWindow::instance()->setUpWindow(homeWindowSize);
}
