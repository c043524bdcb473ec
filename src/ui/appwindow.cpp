#include "ui/appwindow.h"

#include "ui/pagetable.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<AppWindow> theWindow;
}

AppWindow *AppWindow::instance()
{
    if (!theWindow)
        theWindow = new AppWindow;
    return theWindow;
}

void AppWindow::destroyInstance()
{
    delete theWindow.data();
}

AppWindow::AppWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void AppWindow::replaceFrame(QWidget *frame)
{
    // The old frame and its pages go at once, not at the next turn of the event loop: after a
    // sign-out no reply may still find a page of the ended sign-in to notify or to continue on.
    // (Frames are replaced only from reply callbacks, where no code of the old frame runs after.)
    if (QWidget *old = frame_) {
        frame_ = nullptr;
        old->hide();
        delete old;
    }
    frame_ = frame;
    if (frame) {
        layout()->addWidget(frame);
        frame->show();
    }
    Q_EMIT frameReplaced(frame);
}

void AppWindow::setUpWindow(QSize size)
{
    // Runs after the current event, so that the frame asking for it has been built and drawn.
    QTimer::singleShot(0, this, [this, size] {
        setMinimumSize(size);
        resize(size);
        if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        }
        show();
        Q_EMIT windowSetUp(size);
    });
}

void replaceFrame(const QString &name)
{
    AppWindow::instance()->replaceFrame(PageTable::instance().build(PageDescriptor{name, {}}));
}
