#pragma once

#include "booking/allsingleroombooking.h"
#include "booking/detailsbuttonsheet.h"
#include "booking/roomtilestab.h"
#include "core/requesttickets.h"
#include "ui/pagetable.h"

#include <QPointer>
#include <QWidget>

class Allroomdata;
class LoadFailure;
class AvailableroomPage;
class BookedRoomPage;
class PageTitleBar;
class QLabel;
class LeftOutLine;
class QStackedWidget;
class QTabBar;
class Spinner;

// The room board, "Single Room Booking": a tab bar "All", "Available", "Booked" over the rooms as
// tiles (see RoomTilesTab), starting on "All". Only the tab on show is built, once the rooms'
// reply has come, and from that reply: another tab is built when it is chosen, the one shown before
// it dropped. Opening it loads the rooms and starts the booking
// VAT and payment-list chain. Until the rooms' reply a spinner stands in place of the tabs' rooms;
// when the load fails (a refusal, no reply, a reply that cannot be read) "The rooms could not be
// loaded." and "Reload" stand there instead (LoadFailure), whatever the holder still holds from an
// earlier visit. So "No Room Available" is said only when the service answered a list without such
// rooms: a desk clerk never reads a failed or unfinished load as a full house.
//
// "Check details" on a free room shows its Detailsbuttonsheet along the bottom of the board; the
// tiles stay usable above it, a further "Check details" replaces it, and Escape closes it. The
// sheet blocks nothing, so the focus stays where it was (on the tile's "Check details" when the
// keys pressed it, its ring showing), and Escape typed anywhere on the board closes the sheet.
class SingleRoomBooking : public QWidget {
    Q_OBJECT
public:
    explicit SingleRoomBooking(QWidget *parent = nullptr);

    QTabBar *tabBar() const { return tabBar_; }
    // The tab built now (the one shown once the rooms have come), or null.
    RoomTilesTab *currentTab() const { return tab_; }
    // The same when it is that tab, else null.
    Allroomdata *allTab() const;
    AvailableroomPage *availableTab() const;
    BookedRoomPage *bookedTab() const;
    // The sheet shown now, or null.
    Detailsbuttonsheet *sheet() const { return sheet_; }

    // What stands under the tab bar: the spinner while the rooms load, the failure line when
    // their load failed, else the tabs.
    enum class Rooms { Loading, Failed, Shown };
    Rooms roomsState() const { return state_; }
    Spinner *spinner() const { return spinner_; }
    LoadFailure *loadFailure() const { return failure_; }
    // The line of a failed load.
    static QString failureText();

    // How many of the rooms of the reply shown could not be read and are left out. The line above
    // the tabs says, while there are any, how many rooms the tab on show leaves out: these, and
    // those of its selection whose tiles would offer no button (RoomTilesModel::leftOut) ("3
    // records could not be read and are not shown.").
    void setLeftOut(int count);
    LeftOutLine *leftOutLine() const { return leftOut_; }

    void showDetails(const allsingleroombooking::Allsingleroombooking &room);
    void closeDetails();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitSheet();
    // Loads the rooms; the spinner stands until the reply (the newest load's tells).
    void loadRooms();
    void showRooms(Rooms state);
    // Builds the tab the tab bar stands on (dropping the one built before) while the rooms show.
    void buildTab();
    void countLeftOut();

    PageTitleBar *titleBar_;
    QTabBar *tabBar_;
    QStackedWidget *content_; // the spinner, the failure line, or the tabs
    QWidget *tabs_; // holds the tab built, if any
    LeftOutLine *leftOut_;
    int unreadable_ = 0; // of the rooms' reply shown
    Spinner *spinner_;
    LoadFailure *failure_;
    Rooms state_ = Rooms::Loading;
    RequestTickets<> loads_; // the newest load of the rooms alone tells what the board shows
    QPointer<RoomTilesTab> tab_;
    QPointer<Detailsbuttonsheet> sheet_;
};
