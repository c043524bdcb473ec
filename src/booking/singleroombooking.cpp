#include "booking/singleroombooking.h"

#include "booking/allroomdata.h"
#include "booking/availableroompage.h"
#include "booking/bookedroompage.h"
#include "booking/detailsbuttonsheet.h"
#include "booking/singleroombookprovider.h"
#include "core/json.h"
#include "core/registry.h"
#include "ui/crud.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/tabbarlook.h"
#include "ui/theme.h"
#include "ui/tileview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

SingleRoomBooking::SingleRoomBooking(QWidget *parent)
    : QWidget(parent)
    , titleBar_(new PageTitleBar(QStringLiteral("Single Room Booking")))
    , tabBar_(new QTabBar)
    , content_(new QStackedWidget)
    , tabs_(new QWidget)
    , leftOut_(new LeftOutLine)
    , spinner_(new Spinner)
    , failure_(new LoadFailure(failureText()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar_);

    tabBar_->addTab(QStringLiteral("All"));
    tabBar_->addTab(QStringLiteral("Available"));
    tabBar_->addTab(QStringLiteral("Booked"));
    tabBar_->setExpanding(true);
    tabBar_->setDrawBase(false);
    tabBar_->setDocumentMode(true);
    tabbarlook::apply(tabBar_, 10, 24);
    layout->addWidget(tabBar_);

    leftOut_->setAlignment(Qt::AlignCenter);
    leftOut_->setContentsMargins(14, 8, 14, 0);

    // The line stands over the tab it speaks of, and goes with it behind the spinner.
    auto *tabLayout = new QVBoxLayout(tabs_);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(leftOut_);
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    content_->addWidget(spinnerPage);
    content_->addWidget(failure_);
    content_->addWidget(tabs_);
    layout->addWidget(content_, 1);
    connect(tabBar_, &QTabBar::currentChanged, this, &SingleRoomBooking::buildTab);
    connect(failure_, &LoadFailure::reloadClicked, this, &SingleRoomBooking::loadRooms);

    loadRooms();
    Registry::instance().get<SingleroomBookProvider>()->getbookingvat();
}

QString SingleRoomBooking::failureText()
{
    return QStringLiteral("The rooms could not be loaded.");
}

void SingleRoomBooking::loadRooms()
{
    const auto load = loads_.take(QStringLiteral("rooms"));
    showRooms(Rooms::Loading);
    Registry::instance().get<SingleroomBookProvider>()->getallsingleroombooking(
        crud::guarded(this, [this, load](bool ok) {
            if (!loads_.isNewest(load))
                return;
            // Read while the reply is taken: the rooms this load could not read.
            setLeftOut(ok ? recordsLeftOut() : 0);
            showRooms(ok ? Rooms::Shown : Rooms::Failed);
        }));
}

void SingleRoomBooking::showRooms(Rooms state)
{
    state_ = state;
    // The tabs choose among rooms shown: while none are (loading, or failed) the bar takes no
    // keys, so the board opens on "Reload" when the load failed, where a Return loads again, as
    // every failed page does (the bar had the focus, and Return there did nothing).
    tabBar_->setEnabled(state == Rooms::Shown);
    switch (state) {
    case Rooms::Loading:
        content_->setCurrentWidget(spinner_->parentWidget());
        break;
    case Rooms::Failed:
        content_->setCurrentWidget(failure_);
        break;
    case Rooms::Shown:
        buildTab();
        // The tab takes the rooms of this reply now, not on the holder's notification that
        // follows: the rooms of the list before never show once the spinner has gone.
        tab_->refresh();
        content_->setCurrentWidget(tabs_);
        break;
    }
}

void SingleRoomBooking::buildTab()
{
    const int index = tabBar_->currentIndex();
    const bool built = tab_
        && (index == 0 ? qobject_cast<Allroomdata *>(tab_) != nullptr
                : index == 1 ? qobject_cast<AvailableroomPage *>(tab_) != nullptr
                             : qobject_cast<BookedRoomPage *>(tab_) != nullptr);
    if (state_ != Rooms::Shown || built)
        return;
    if (tab_) {
        tab_->setParent(nullptr);
        tab_->deleteLater();
    }
    if (index == 0)
        tab_ = new Allroomdata;
    else if (index == 1)
        tab_ = new AvailableroomPage;
    else
        tab_ = new BookedRoomPage;
    connect(tab_, &RoomTilesTab::detailsRequested, this, &SingleRoomBooking::showDetails);
    connect(tab_, &RoomTilesTab::roomsChanged, this, &SingleRoomBooking::countLeftOut);
    tabs_->layout()->addWidget(tab_);
    // Tab from the tab bar goes on to the tiles, however late the tab was made.
    setTabOrder(tabBar_, tab_->view());
    countLeftOut();
}

Allroomdata *SingleRoomBooking::allTab() const
{
    return qobject_cast<Allroomdata *>(tab_);
}

AvailableroomPage *SingleRoomBooking::availableTab() const
{
    return qobject_cast<AvailableroomPage *>(tab_);
}

BookedRoomPage *SingleRoomBooking::bookedTab() const
{
    return qobject_cast<BookedRoomPage *>(tab_);
}

void SingleRoomBooking::setLeftOut(int count)
{
    unreadable_ = count;
    countLeftOut();
}

void SingleRoomBooking::countLeftOut()
{
    leftOut_->setCount(unreadable_ + (tab_ ? tab_->leftOut() : 0));
}

void SingleRoomBooking::showDetails(const allsingleroombooking::Allsingleroombooking &room)
{
    closeDetails();
    sheet_ = new Detailsbuttonsheet(room);
    connect(sheet_, &Detailsbuttonsheet::dismissed, this, &SingleRoomBooking::closeDetails);
    layout()->addWidget(sheet_);
    fitSheet();
    sheet_->show();
}

void SingleRoomBooking::closeDetails()
{
    if (!sheet_)
        return;
    sheet_->hide();
    sheet_->deleteLater();
    sheet_ = nullptr;
}

void SingleRoomBooking::keyPressEvent(QKeyEvent *event)
{
    // Escape from the tiles (or anything else on the board that does not take it).
    if (event->key() == Qt::Key_Escape && sheet_) {
        closeDetails();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SingleRoomBooking::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitSheet();
}

void SingleRoomBooking::fitSheet()
{
    // Along the bottom, leaving most of the board above it.
    if (sheet_)
        sheet_->setFixedHeight(qBound(240, height() * 2 / 5, 380));
}
