#pragma once

#include "booking/allsingleroombooking.h"
#include "core/record.h"
#include "ui/pagetable.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;
class SingleroomBookProvider;
class TileView;

// How many tile columns the board shows at a window width: 7 above 1477 logical pixels, 6 above
// 1332, else 4 (so 1477 gives 6 and 1332 gives 4).
int boardColumns(int windowWidth);

// The rooms of one tab of the board as tiles (drawn by TileView): "ROOM NO: " and the room's
// number, green while the room is free and red while it has a current booking, and two buttons.
// Every tile offers its buttons: a room that lacks the id they need (a free room its own id, which
// "Check In" and "Check details" open; a booked room its first booking's "booking_id", which
// "Update Now" and "Check Out" open) is no tile, and is counted (leftOut()) for the board's line,
// as a list leaves out and counts a row without its id. The model shares the holder's compact
// room list and keeps only the places of its selection's rooms in it (none while every room of
// "All" shows), so a tab costs a few bytes per room, whatever the hotel's size; a tile's values
// are made when it is painted.
class RoomTilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Selection { All, Available, Booked };
    // The texts of the buttons of a booked room's tile ("Update Now"/"Check Out" on "All",
    // "Update now"/"Check out" on "Booked").
    struct BookedLabels {
        QString update;
        QString checkOut;
    };
    static const QColor freeColor;
    static const QColor bookedColor;
    // Qt::DisplayRole: the tile's caption; Qt::BackgroundRole: its colour; TileView::ButtonsRole:
    // its buttons' texts; RoomRole: the room (an Allsingleroombooking).
    static constexpr int RoomRole = Qt::UserRole + 1;

    RoomTilesModel(Selection selection, BookedLabels booked, QObject *parent = nullptr);

    // The rooms of `rooms` that the selection takes and whose tiles offer their buttons, in the
    // list's order; `taken` tells the list (SingleroomBookProvider::roomsTaken). Answers whether
    // the model changed.
    bool setRooms(
        const record::List<allsingleroombooking::Allsingleroombooking> &rooms, quint64 taken);
    allsingleroombooking::Allsingleroombooking room(int row) const;
    // The rooms of the selection left out because their tiles would offer no button.
    int leftOut() const { return leftOut_; }
    // Whether the tile of room `room` would offer its buttons: a free room needs its id, a
    // booked one its first booking's "booking_id".
    static bool offersButtons(const allsingleroombooking::Allsingleroombooking &room);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    qsizetype at(int row) const;

    Selection selection_;
    BookedLabels booked_;
    record::List<allsingleroombooking::Allsingleroombooking> rooms_; // the holder's, shared
    QList<qsizetype> rows_; // where the tiles' rooms stand in rooms_ (unless everyRoom_)
    bool everyRoom_ = false; // "All", with no room left out: tile i is room i
    int leftOut_ = 0;
    std::optional<quint64> taken_;
};

// What the three tabs of the room board share: the rooms of their selection, worked out afresh
// from the holder's room list whenever it notifies, in the list's order, as a grid of painted
// tiles (TileView over a RoomTilesModel); only the centred text "No Room Available" when the
// selection is empty. The board builds the tab on show and no other, and counts on its line the
// rooms the tab leaves out (leftOut(); roomsChanged() tells when that may have changed).
//
// What the tile buttons do: "Check In" empties the booking figures and opens the check-in form for
// the room; "Check details" asks the board for the room's details sheet (detailsRequested);
// "Update Now" and "Check Out" open the update and check-out tab sets of the room's first current
// booking (its "booking_id" as decimal text).
class RoomTilesTab : public QWidget {
    Q_OBJECT
public:
    using Selection = RoomTilesModel::Selection;
    using BookedLabels = RoomTilesModel::BookedLabels;

    TileView *view() const { return view_; }
    RoomTilesModel *model() const { return model_; }
    int columns() const;
    // Whether the tab shows only "No Room Available".
    bool showsEmptyText() const;
    QLabel *emptyLabel() const { return empty_; }
    // Takes the holder's rooms now (the holder's notifications reach the tab on the next turn of
    // the event loop; the board calls this as its load answers, so no tile of the former list
    // shows once the spinner has gone).
    void refresh();

    void redirectpage(const PageDescriptor &page);

    // The rooms of the tab's selection that show no tile, their buttons lacking an id.
    int leftOut() const;

Q_SIGNALS:
    void detailsRequested(const allsingleroombooking::Allsingleroombooking &room);
    // The tab took another room list (its tiles and what it leaves out may have changed).
    void roomsChanged();

protected:
    RoomTilesTab(Selection selection, const BookedLabels &booked, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void press(int row, int button);
    void fitColumns();

    SingleroomBookProvider *holder_;
    QStackedWidget *stack_;
    QLabel *empty_;
    RoomTilesModel *model_;
    TileView *view_;
};
