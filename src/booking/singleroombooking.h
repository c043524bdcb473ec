#pragma once

#include "booking/allsingleroombooking.h"
#include "booking/detailsbuttonsheet.h"
#include "ui/pagetable.h"

#include <QPointer>
#include <QWidget>

class Allroomdata;
class AvailableroomPage;
class BookedRoomPage;
class PageTitleBar;
class QStackedWidget;
class QTabBar;
class RoomTilesTab;

// The room board, "Single Room Booking": a tab bar "All", "Available", "Booked" over the rooms as
// tiles (see RoomTilesTab), starting on "All". Opening it loads the rooms and starts the booking
// VAT and payment-list chain, without waiting; there is no spinner: until the rooms arrive every
// tab shows "No Room Available", or the rooms of an earlier visit.
//
// "Check details" on a free room shows its Detailsbuttonsheet along the bottom of the board; the
// tiles stay usable above it, a further "Check details" replaces it, and Escape closes it.
class SingleRoomBooking : public QWidget {
    Q_OBJECT
public:
    explicit SingleRoomBooking(QWidget *parent = nullptr);

    QTabBar *tabBar() const { return tabBar_; }
    Allroomdata *allTab() const { return all_; }
    AvailableroomPage *availableTab() const { return available_; }
    BookedRoomPage *bookedTab() const { return booked_; }
    RoomTilesTab *currentTab() const;
    // The sheet shown now, or null.
    Detailsbuttonsheet *sheet() const { return sheet_; }

    void showDetails(const allsingleroombooking::Allsingleroombooking &room);
    void closeDetails();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitSheet();

    PageTitleBar *titleBar_;
    QTabBar *tabBar_;
    QStackedWidget *tabs_;
    Allroomdata *all_;
    AvailableroomPage *available_;
    BookedRoomPage *booked_;
    QPointer<Detailsbuttonsheet> sheet_;
};
