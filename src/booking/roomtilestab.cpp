#include "booking/roomtilestab.h"

#include "booking/singleroombookprovider.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/buttonlook.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"
#include "ui/tilegrid.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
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

// ---- RoomTile ----------------------------------------------------------------------------------

const QColor RoomTile::freeColor {0x4C, 0xAF, 0x50};
const QColor RoomTile::bookedColor {0xF4, 0x43, 0x36};

RoomTile::RoomTile(
    const Allsingleroombooking &room, const QString &first, const QString &second, QWidget *parent)
    : QFrame(parent)
    , room_(room)
    , number_(new QLabel(QStringLiteral("ROOM NO: ") + screenText(room.number.value_or(QString()))))
{
    setObjectName(QStringLiteral("RoomTile"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);

    number_->setTextFormat(Qt::PlainText);
    number_->setAlignment(Qt::AlignCenter);
    QFont font = number_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    number_->setFont(font);
    QPalette palette = number_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    number_->setPalette(palette);
    layout->addStretch(1);
    layout->addWidget(number_);
    layout->addStretch(1);

    const auto button = [this, layout](const QString &text) {
        auto *b = new QPushButton(text);
        buttonlook::Look look = buttonlook::filled(theme::card);
        look.padding = QStringLiteral("0 8px");
        buttonlook::apply(b, look);
        b->setMinimumHeight(26);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(b);
        return b;
    };
    if (!first.isEmpty()) {
        first_ = button(first);
        second_ = button(second);
        connect(first_, &QPushButton::clicked, this, &RoomTile::firstClicked);
        connect(second_, &QPushButton::clicked, this, &RoomTile::secondClicked);
    }
}

QColor RoomTile::color() const
{
    return room_.isBooked() ? bookedColor : freeColor;
}

void RoomTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

// ---- RoomTilesTab ------------------------------------------------------------------------------

RoomTilesTab::RoomTilesTab(Selection selection, const BookedLabels &booked, QWidget *parent)
    : QWidget(parent)
    , selection_(selection)
    , booked_(booked)
    , holder_(Registry::instance().get<SingleroomBookProvider>())
    , stack_(new QStackedWidget)
    , empty_(new QLabel(QStringLiteral("No Room Available")))
    , scroll_(new QScrollArea)
    , grid_(new TileGrid(1.5, 14))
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

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBars(scroll_);
    // The grid's height follows its width: the content's layout gives it the rows it needs.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(grid_);
    column->addStretch(1);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    stack_->addWidget(scroll_);

    listen(holder_, this, [this] { refresh(); });
    refresh();
}

QList<Allsingleroombooking> RoomTilesTab::selection() const
{
    QList<Allsingleroombooking> rooms;
    for (const Allsingleroombooking &room : holder_->rooms()) {
        const bool wanted = selection_ == Selection::All
            || (selection_ == Selection::Available && !room.isBooked())
            || (selection_ == Selection::Booked && room.isBooked());
        if (wanted)
            rooms.append(room);
    }
    return rooms;
}

QList<RoomTile *> RoomTilesTab::tiles() const
{
    QList<RoomTile *> out;
    for (QWidget *tile : grid_->tiles())
        out.append(static_cast<RoomTile *>(tile));
    return out;
}

int RoomTilesTab::columns() const
{
    return grid_->columns();
}

bool RoomTilesTab::showsEmptyText() const
{
    return stack_->currentWidget() == empty_;
}

void RoomTilesTab::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

void RoomTilesTab::refresh()
{
    // The holder notifies for every figure typed on the check-in form too: the tiles are made
    // again only when the rooms they show changed.
    const QList<Allsingleroombooking> rooms = selection();
    if (built_ && rooms == shown_)
        return;
    built_ = true;
    shown_ = rooms;
    QList<QWidget *> tiles;
    tiles.reserve(rooms.size());
    for (const Allsingleroombooking &room : rooms)
        tiles.append(makeTile(room));
    grid_->setTiles(tiles);
    stack_->setCurrentWidget(rooms.isEmpty() ? static_cast<QWidget *>(empty_) : scroll_);
    fitColumns();
}

RoomTile *RoomTilesTab::makeTile(const Allsingleroombooking &room)
{
    if (!room.isBooked()) {
        if (!room.id)
            return new RoomTile(room, {}, {});
        auto *tile = new RoomTile(
            room, QStringLiteral("Check In"), QStringLiteral("Check details"));
        const qint64 id = *room.id;
        connect(tile, &RoomTile::firstClicked, this, [this, id] {
            holder_->clearFigures();
            redirectpage({QStringLiteral("ButtonSheetPage"), QVariant(id)});
        });
        connect(tile, &RoomTile::secondClicked, this, [this, room] {
            Q_EMIT detailsRequested(room);
        });
        return tile;
    }
    const std::optional<QString> bookingId = room.firstBookingId();
    if (!bookingId)
        return new RoomTile(room, {}, {});
    auto *tile = new RoomTile(room, booked_.update, booked_.checkOut);
    connect(tile, &RoomTile::firstClicked, this, [this, id = *bookingId] {
        redirectpage({QStringLiteral("UpdateBookingRoomPage"), QVariant(id)});
    });
    connect(tile, &RoomTile::secondClicked, this, [this, id = *bookingId] {
        redirectpage({QStringLiteral("CheckoutPage"), QVariant(id)});
    });
    return tile;
}

void RoomTilesTab::fitColumns()
{
    grid_->setColumns(boardColumns(window()->width()));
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
