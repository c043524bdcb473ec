#pragma once

#include "booking/allsingleroombooking.h"
#include "ui/pagetable.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class SingleroomBookProvider;
class TileGrid;

// How many tile columns the board shows at a window width: 7 above 1477 logical pixels, 6 above
// 1332, else 4 (so 1477 gives 6 and 1332 gives 4).
int boardColumns(int windowWidth);

// One room on the board: a rounded box, green while the room is free and red while it has a
// current booking, with "ROOM NO: " and the room's number in bold and two buttons one above the
// other. A tile whose room lacks the id its buttons need (a free room's id, a booked room's first
// booking id) shows no buttons.
class RoomTile : public QFrame {
    Q_OBJECT
public:
    static const QColor freeColor;
    static const QColor bookedColor;

    // The texts of the two buttons, or empty texts for a tile without buttons.
    RoomTile(const allsingleroombooking::Allsingleroombooking &room, const QString &first,
        const QString &second, QWidget *parent = nullptr);

    const allsingleroombooking::Allsingleroombooking &room() const { return room_; }
    QColor color() const;
    QLabel *numberLabel() const { return number_; }
    // Null on a tile without buttons.
    QPushButton *firstButton() const { return first_; }
    QPushButton *secondButton() const { return second_; }

Q_SIGNALS:
    void firstClicked();
    void secondClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    allsingleroombooking::Allsingleroombooking room_;
    QLabel *number_;
    QPushButton *first_ = nullptr;
    QPushButton *second_ = nullptr;
};

// What the three tabs of the room board share: the rooms of their selection, worked out afresh
// from the holder's room list whenever it notifies, in the list's order, as a grid of tiles; only
// the centred text "No Room Available" when the selection is empty.
//
// What the tile buttons do: "Check In" empties the booking figures and opens the check-in form for
// the room; "Check details" asks the board for the room's details sheet (detailsRequested);
// "Update Now" and "Check Out" open the update and check-out tab sets of the room's first current
// booking (its "booking_id" as decimal text).
class RoomTilesTab : public QWidget {
    Q_OBJECT
public:
    enum class Selection { All, Available, Booked };
    // The texts of the buttons of a booked room's tile ("Update Now"/"Check Out" on "All",
    // "Update now"/"Check out" on "Booked").
    struct BookedLabels {
        QString update;
        QString checkOut;
    };

    // The rooms of the selection, in list order.
    QList<allsingleroombooking::Allsingleroombooking> selection() const;
    QList<RoomTile *> tiles() const;
    int columns() const;
    // Whether the tab shows only "No Room Available".
    bool showsEmptyText() const;
    QLabel *emptyLabel() const { return empty_; }

    void redirectpage(const PageDescriptor &page);

Q_SIGNALS:
    void detailsRequested(const allsingleroombooking::Allsingleroombooking &room);

protected:
    RoomTilesTab(Selection selection, const BookedLabels &booked, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    RoomTile *makeTile(const allsingleroombooking::Allsingleroombooking &room);
    void fitColumns();

    Selection selection_;
    BookedLabels booked_;
    SingleroomBookProvider *holder_;
    QList<allsingleroombooking::Allsingleroombooking> shown_; // what the tiles show now
    bool built_ = false;
    QStackedWidget *stack_;
    QLabel *empty_;
    QScrollArea *scroll_;
    TileGrid *grid_;
};
