#include "booking/singleroombooking.h"

#include "booking/allroomdata.h"
#include "booking/availableroompage.h"
#include "booking/bookedroompage.h"
#include "booking/detailsbuttonsheet.h"
#include "booking/singleroombookprovider.h"
#include "core/registry.h"
#include "ui/crud.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

SingleRoomBooking::SingleRoomBooking(QWidget *parent)
    : QWidget(parent)
    , titleBar_(new PageTitleBar(QStringLiteral("Single Room Booking")))
    , tabBar_(new QTabBar)
    , content_(new QStackedWidget)
    , tabs_(new QStackedWidget)
    , spinner_(new Spinner)
    , failure_(new LoadFailure(failureText()))
    , all_(new Allroomdata)
    , available_(new AvailableroomPage)
    , booked_(new BookedRoomPage)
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
    tabBar_->setFocusPolicy(Qt::TabFocus);
    tabBar_->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: transparent; color: rgba(255, 255, 255, 170);"
                       " padding: 10px 24px; border: none; border-bottom: 2px solid transparent;"
                       " font-weight: bold; }"
                       "QTabBar::tab:selected { color: white; border-bottom: 2px solid %1; }"
                       "QTabBar::tab:hover { color: white; }"
                       "QTabBar::tab:focus { outline: none; }")
            .arg(theme::primary.name()));
    layout->addWidget(tabBar_);

    for (RoomTilesTab *tab : {static_cast<RoomTilesTab *>(all_),
             static_cast<RoomTilesTab *>(available_), static_cast<RoomTilesTab *>(booked_)}) {
        tabs_->addWidget(tab);
        connect(tab, &RoomTilesTab::detailsRequested, this, &SingleRoomBooking::showDetails);
    }
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    content_->addWidget(spinnerPage);
    content_->addWidget(failure_);
    content_->addWidget(tabs_);
    layout->addWidget(content_, 1);
    connect(tabBar_, &QTabBar::currentChanged, tabs_, &QStackedWidget::setCurrentIndex);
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
            if (loads_.isNewest(load))
                showRooms(ok ? Rooms::Shown : Rooms::Failed);
        }));
}

void SingleRoomBooking::showRooms(Rooms state)
{
    state_ = state;
    switch (state) {
    case Rooms::Loading:
        content_->setCurrentWidget(spinner_->parentWidget());
        break;
    case Rooms::Failed:
        content_->setCurrentWidget(failure_);
        break;
    case Rooms::Shown:
        content_->setCurrentWidget(tabs_);
        break;
    }
}

RoomTilesTab *SingleRoomBooking::currentTab() const
{
    return static_cast<RoomTilesTab *>(tabs_->currentWidget());
}

void SingleRoomBooking::showDetails(const allsingleroombooking::Allsingleroombooking &room)
{
    closeDetails();
    sheet_ = new Detailsbuttonsheet(room);
    connect(sheet_, &Detailsbuttonsheet::dismissed, this, &SingleRoomBooking::closeDetails);
    layout()->addWidget(sheet_);
    fitSheet();
    sheet_->show();
    sheet_->setFocus();
}

void SingleRoomBooking::closeDetails()
{
    if (!sheet_)
        return;
    sheet_->hide();
    sheet_->deleteLater();
    sheet_ = nullptr;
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
