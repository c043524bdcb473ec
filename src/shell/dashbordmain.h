#pragma once

#include "ui/pagetable.h"
#include "ui/tilegrid.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "ui/customdatetimebox.h"
class FormDataProvider;
class HomeSearchProvider;
class ThemeProvider;

// One picture tile of the dashboard: a card in the card colour with a drop shadow, the picture
// above the title (Balsamiq Sans), centred; a click runs the tile's action.
class DashboardTile : public QAbstractButton {
    Q_OBJECT
public:
    DashboardTile(const QPixmap &picture, const QString &title, QWidget *parent = nullptr);

    QPixmap picture() const { return picture_; }
    QString title() const { return text(); }
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap picture_;
    bool hovered_ = false;
};

// The home page of the work area: the title "Dashboard" over a grid of four picture tiles. A
// tile asks for a date range in the date-range box and, on OK, opens its search page with it.
//
// Each rebuild (opening, a notification of the pictures, searches or sign-in holders, a resize
// of the window, the date-range box reporting an end) writes the window size to the debug
// console, starts the sign-in token check unless one is still running, and lays the tiles out
// in as many columns as the window height allows.
class Dashbordmain : public QWidget {
    Q_OBJECT
public:
    explicit Dashbordmain(QWidget *parent = nullptr);
    ~Dashbordmain() override;

    // The last texts the date-range box reported; absent until it reports one.
    std::optional<QString> startText() const { return startText_; }
    std::optional<QString> endText() const { return endText_; }

    // The tiles in order: combined history, hotel booking, Brinmoor, restaurant.
    QList<DashboardTile *> tiles() const { return tiles_; }
    TileGrid *grid() const { return grid_; }
    // The date-range box while it is open.
    CustomDatetimebox *dateBox() const { return dateBox_; }
    bool tokenCheckRunning() const { return checking_; }

    // 6 columns above a window height of 744, 5 above 674, else 4.
    static int columnsForHeight(int height);
    // Today as year-month-day without leading zeros (2027-1-5), for a date the box did not give.
    static QString todayText();

    // One tile: `picture` above `title`; a tap runs `action`.
    DashboardTile *gridviewtool(
        const QPixmap &picture, const QString &title, std::function<void()> action);
    // Shows `page` in the work area in place of the dashboard.
    void redirectpage(const PageDescriptor &page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void openDateBox(const QString &pageName);
    void watchWindow();

    ThemeProvider *theme_;
    HomeSearchProvider *search_;
    FormDataProvider *form_;
    TileGrid *grid_;
    QList<DashboardTile *> tiles_;
    QPointer<CustomDatetimebox> dateBox_;
    QPointer<QWidget> watchedWindow_;
    std::optional<QString> startText_;
    std::optional<QString> endText_;
    bool rebuildPending_ = false;
    bool checking_ = false;
};
