/*
 * Shows the rooms of one selection as tiles. A notification from the holder runs refresh, which
 * hands the model the holder's list and the number that identifies it; for a new number the model
 * filters the list into places, and the tab picks grid or empty text, fits the columns and emits
 * roomsChanged. For painting, data() turns a tile's row into a place in the shared list through
 * at(). A click arrives at press as a row and a button number and becomes a page to open or a
 * signal.
 */
#include "booking/roomtilestab.h"

#include "booking/singleroombookprovider.h"
#include "core/console.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"
#include "ui/tileview.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using allsingleroombooking::Allsingleroombooking;

int boardColumns(int windowWidth)
{
    if (windowWidth > 1477)
        return 7;
    if (windowWidth > 1332)
        return 6;
    return 4;
}

// ---- RoomTilesModel ----------------------------------------------------------------------------

const QColor RoomTilesModel::freeColor {0x4C, 0xAF, 0x50};
const QColor RoomTilesModel::bookedColor {0xF4, 0x43, 0x36};

RoomTilesModel::RoomTilesModel(Selection selection, BookedLabels booked, QObject *parent)
    : QAbstractListModel(parent)
    , selection_(selection)
    , booked_(std::move(booked))
{
}

bool RoomTilesModel::offersButtons(const Allsingleroombooking &room)
{
    // setRooms tests the same rule on single fields of the compact list, so the two must be
    // changed together.
    return room.isBooked() ? room.firstBookingId().has_value() : room.id.has_value();
}

// taken_ starts as nothing, so the first list is accepted whatever its number, even when it is
// empty.
bool RoomTilesModel::setRooms(const record::List<Allsingleroombooking> &rooms, quint64 taken)
{
    // The holder notifies for every figure typed on the check-in form too: nothing changes while
    // its list is the one shown.
    if (taken_ == taken)
        return false;
    beginResetModel();
    taken_ = taken;
    rooms_ = rooms;
    rows_.clear();
    leftOut_ = 0;
    const bool all = selection_ == Selection::All;
    for (qsizetype i = 0; i < rooms_.size(); ++i) {
        // (One field of the compact list, not the whole record: this runs for every room.)
        const QList<allsingleroombooking::Booking> bookings
            = rooms_.value(i, &Allsingleroombooking::bookings);
        const bool booked = !bookings.isEmpty();
        // For Available the right side is false, so a booked room is skipped and a free one stays;
        // for Booked it is the reverse. Rooms skipped here belong to another tab and are not
        // counted in leftOut_.
        if (!all && booked != (selection_ == Selection::Booked))
            continue;
        // What the tile's buttons open: a free room by its own id, a booked one by its first
        // booking's "booking_id" (offersButtons).
        if (booked ? bookings.first().bookingId.has_value() : rooms_.hasId(i)) {
            // With five rooms on "All" and the one at place 2 lacking its id, places 0 and 1 store
            // nothing at first, place 2 triggers the back-fill of 0 and 1 below, and 3 and 4 are
            // then appended here: rows_ ends as 0, 1, 3, 4.
            if (!all || leftOut_ > 0)
                rows_.append(i);
            continue;
        }
        // "All" keeps no places until a room is left out: the rooms before it all show.
        if (all && leftOut_ == 0) {
            // One room is out by now, so size - 1 places are enough for the rest.
            rows_.reserve(rooms_.size() - 1);
            for (qsizetype before = 0; before < i; ++before)
                rows_.append(before);
        }
        // Raised only after the back-fill, whose test needs the count still at 0 for the first
        // room left out.
        ++leftOut_;
        console() << QStringLiteral("room %1 of %2 left out: %3")
                         .arg(i + 1)
                         .arg(rooms_.size())
                         .arg(booked ? QStringLiteral("its first booking has no booking_id")
                                     : QStringLiteral("it has no id"));
    }
    // Stays false for the other two selections even when no room was dropped, because they fill
    // rows_ in any case.
    everyRoom_ = all && leftOut_ == 0;
    rows_.squeeze();
    endResetModel();
    return true;
}

qsizetype RoomTilesModel::at(int row) const
{
    // rows_ is empty while everyRoom_ holds, so it must not be indexed then.
    return everyRoom_ ? row : rows_[row];
}

Allsingleroombooking RoomTilesModel::room(int row) const
{
    return rooms_.at(at(row));
}

int RoomTilesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a tile, and tiles have no children.
    if (parent.isValid())
        return 0;
    return int(everyRoom_ ? rooms_.size() : rows_.size());
}

QVariant RoomTilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Allsingleroombooking r = room(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString(QStringLiteral("ROOM NO: ") + screenText(r.number.value_or(QString())));
    case Qt::BackgroundRole:
        return r.isBooked() ? bookedColor : freeColor;
    case TileView::ButtonsRole:
        if (!offersButtons(r))
            return QStringList {};
        // press relies on this order: it takes button 0 as check-in or update, and any other as
        // details or check-out.
        return r.isBooked() ? QStringList {booked_.update, booked_.checkOut}
                            : QStringList {QStringLiteral("Check In"), QStringLiteral("Check details")};
    case RoomRole:
        return QVariant::fromValue(r);
    default:
        return {};
    }
}

// ---- RoomTilesTab ------------------------------------------------------------------------------

RoomTilesTab::RoomTilesTab(Selection selection, const BookedLabels &booked, QWidget *parent)
    : QWidget(parent)
    , holder_(Registry::instance().get<SingleroomBookProvider>())
    , stack_(new QStackedWidget)
    , empty_(new QLabel(QStringLiteral("No Room Available")))
    , model_(new RoomTilesModel(selection, booked, this))
    , view_(new TileView(1.5, 14))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    QPalette palette = empty_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    empty_->setPalette(palette);
    stack_->addWidget(empty_);

    view_->setModel(model_);
    stack_->addWidget(view_);
    connect(view_, &TileView::buttonClicked, this, &RoomTilesTab::press);

    listen(holder_, this, [this] { refresh(); });
    // Shows what the holder already has without waiting for a notification.
    refresh();
}

int RoomTilesTab::columns() const
{
    return view_->columns();
}

bool RoomTilesTab::showsEmptyText() const
{
    return stack_->currentWidget() == empty_;
}

void RoomTilesTab::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

int RoomTilesTab::leftOut() const
{
    return model_->leftOut();
}

void RoomTilesTab::refresh()
{
    if (!model_->setRooms(holder_->rooms(), holder_->roomsTaken()))
        return;
    // The cast gives both branches the common type QWidget pointer, which the conditional needs.
    stack_->setCurrentWidget(
        model_->rowCount() == 0 ? static_cast<QWidget *>(empty_) : view_);
    fitColumns();
    Q_EMIT roomsChanged();
}

void RoomTilesTab::press(int row, int button)
{
    const Allsingleroombooking room = model_->room(row);
    if (!room.isBooked()) {
        // The model already leaves such rooms out; the test guards the dereferences below, which
        // need a value.
        if (!room.id)
            return;
        if (button == 0) {
            // Done before the page opens, so the check-in form does not start with figures from an
            // earlier room.
            holder_->clearFigures();
            redirectpage({QStringLiteral("ButtonSheetPage"), QVariant(*room.id)});
        } else {
            Q_EMIT detailsRequested(room);
        }
        return;
    }
    const std::optional<QString> bookingId = room.firstBookingId();
    if (!bookingId)
        return;
    redirectpage({button == 0 ? QStringLiteral("UpdateBookingRoomPage")
                              : QStringLiteral("CheckoutPage"),
        QVariant(*bookingId)});
}

void RoomTilesTab::fitColumns()
{
    // Measures the whole window, not the tab. A tab not yet placed in its window would measure
    // itself or another parent, which is why showing it fits the columns again.
    view_->setColumns(boardColumns(window()->width()));
}

void RoomTilesTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void RoomTilesTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitColumns();
}
