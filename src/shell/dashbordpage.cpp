/*
 * Lays out the work frame, with the menu page built through the page table on the left and the
 * inner page slot in the rest, and covers both with a loading screen while a sign-out runs.
 * refresh() derives that cover from the form holder's state, once at construction and again on the
 * holder's notifications.
 */
#include "shell/dashbordpage.h"

#include "core/registry.h"
#include "shell/formdataprovider.h"
#include "shell/loadingscreendata.h"
#include "ui/appwindow.h"
#include "ui/pagetable.h"
#include "ui/slotview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr QSize dashboardWindowSize(1083, 600);
}

DashbordPage::DashbordPage(QWidget *parent)
    : FrameBase(Options {.withMaximize = true, .whiteBeta = true, .size = dashboardWindowSize}, parent)
    , form_(Registry::instance().get<FormDataProvider>())
{
    setObjectName(QStringLiteral("DashbordPage"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    menu_ = PageTable::instance().build(PageDescriptor {QStringLiteral("DrawerPage"), {}});
    menu_->setParent(this);
    menu_->setFixedWidth(menuWidth);
    row->addWidget(menu_);
    slot_ = new SlotView(SlotView::Inner, this);
    row->addWidget(slot_, 1);
    contentLayout()->addLayout(row, 1);

    listen(form_, this, [this] { refresh(); });
    connect(form_, &FormDataProvider::signingOutChanged, this, &DashbordPage::refresh);
    refresh();
    AppWindow::instance()->setUpWindow(dashboardWindowSize);
}

void DashbordPage::refresh()
{
    // Both branches also test loading_, so repeated notifications neither stack a second screen
    // nor delete a missing one.
    if (form_->signingOut() && !loading_) {
        loading_ = new LoadingScreenData(this);
        // The screen is in no layout, so its geometry is set here and again in resizeEvent().
        loading_->setGeometry(rect());
        loading_->show();
        loading_->raise();
    } else if (!form_->signingOut() && loading_) {
        // The frame itself stays open, so it does not run its window set-up again.
        delete loading_.data();
    }
}

void DashbordPage::resizeEvent(QResizeEvent *event)
{
    FrameBase::resizeEvent(event);
    if (loading_)
        loading_->setGeometry(rect());
}
