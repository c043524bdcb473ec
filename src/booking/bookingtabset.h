#pragma once

#include "booking/bookingroominfo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class BookinginfoUpdateProvider;
class LoadFailure;
class QLabel;
class PageTitleBar;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class Spinner;

// What the update and check-out tab sets of a booked room share: opened with the booking id (as
// decimal text), they load that booking and the bank lists, show a spinner under the header (the
// back arrow to the page shown before, then the tab bar) until the booking has arrived, and then
// the tab that is chosen.
//
// A tab's page is made when its tab is shown and goes when another tab is shown (so a tab that
// loads its own data loads it each time). Tabs are built only from the record the tab set's own
// load brought (the holder holds nothing else for it: a copy an earlier visit loaded is not this
// visit's): until then the spinner shows, and when the load failed, or a reload after a change
// failed, "Booking could not be loaded" with "Reload" (LoadFailure) stands in their place.
// While the holder reloads the booking after a send of it went through, the spinner shows too
// and no tab is built (the record from before the send would be sent back); the tab page shown
// when the reload began stays behind the spinner with whatever was typed into it, and shows
// again, following the reloaded record in its untouched fields, once the reload has answered.
// After a send whose outcome is not known (it may have been stored) the booking is checked the
// same way, and the line "Checking what the service holds now…" stands under the spinner.
// Opening a tab set forgets the identity photo picked before.
class BookingTabSet : public QWidget {
    Q_OBJECT
public:
    // Makes the page of a tab from the opened booking's record and its id.
    using TabPage = std::function<QWidget *(const bookingroominfo::BookingInfo &record, qint64 id)>;
    struct Tab {
        QString title;
        TabPage page;
    };
    struct Options {
        QList<Tab> tabs;
        int firstTab = 0;
        int labelPadding = 10; // pixels around each tab label
    };

    BookingTabSet(qint64 bookingId, const Options &options, QWidget *parent = nullptr);

    qint64 bookingId() const { return bookingId_; }
    QTabBar *tabBar() const { return tabBar_; }
    // The page of the tab shown now (null while loading or when the booking could not be loaded).
    QWidget *currentPage() const { return isLoading() ? nullptr : page_.data(); }
    // Whether the spinner stands for the tab set's own load or the reload after a send.
    bool isLoading() const;
    PageTitleBar *titleBar() const { return titleBar_; }
    LoadFailure *loadFailure() const { return failure_; }
    // The line under the spinner while the booking is checked after a send whose outcome is not
    // known (visible only then).
    QLabel *checkingLine() const { return checkingLine_; }

    // Loads the booking; the spinner shows until it has arrived.
    void loadingdata();

    // What a tab page's request reports its outcome on: the tab set that shows the page, which
    // outlives a switch of tab (the page itself when it stands alone).
    static QWidget *outcomeOwner(QWidget *tabPage);

private:
    void refresh();
    void showTab(int index);

    qint64 bookingId_;
    Options options_;
    BookinginfoUpdateProvider *holder_;
    bool loading_ = false;
    PageTitleBar *titleBar_;
    QTabBar *tabBar_;
    QStackedWidget *stack_;
    Spinner *spinner_;
    QLabel *checkingLine_;
    LoadFailure *failure_;
    QWidget *tabsArea_;
    QVBoxLayout *pageLayout_;
    QPointer<QWidget> page_;
};
