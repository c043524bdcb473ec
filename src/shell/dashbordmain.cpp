/*
 * Draws the dashboard's picture tiles and leads from a click on one to its search page. The click
 * opens a date box whose callbacks store the start and end texts; confirming it resets the search
 * holder and redirects with the range. Holder notifications call rebuild() directly, while the
 * opening, window resizes and a new end date go through scheduleRebuild(), which merges them. A
 * rebuild starts the sign-in check and sets the column count from the height of the top-level
 * window, which an event filter watches.
 */
#include "shell/dashbordmain.h"

#include "core/console.h"
#include "core/registry.h"
#include "shell/formdataprovider.h"
#include "shell/homesearchprovider.h"
#include "shell/themeprovider.h"
#include "ui/customdatetimebox.h"
#include "ui/focusring.h"
#include "ui/iconfont.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetitlebar.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// ---- DashboardTile --------------------------------------------------------------------------

DashboardTile::DashboardTile(const QPixmap &picture, const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , picture_(picture)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // As the program's buttons: a stop of Tab that shows the focus ring, and a click leaves none.
    setFocusPolicy(Qt::TabFocus);
    setFont(titleFont());
    setAttribute(Qt::WA_Hover);
    // Elevation 5: a soft shadow below the card.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 110));
    setGraphicsEffect(shadow);
}

QFont DashboardTile::titleFont() const
{
    return IconFont::balsamiq();
}

void DashboardTile::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    // The hover tint is painted by hand in paintEvent(), so a change of hovered_ has to ask for a
    // repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void DashboardTile::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DashboardTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(card, theme::card);
    if (isDown())
        p.fillPath(card, QColor(255, 255, 255, 40));
    else if (hovered_)
        p.fillPath(card, QColor(255, 255, 255, 18));

    // The picture above the title, the pair centred in the card. In a narrow tile the title
    // wraps, and the picture gives up height before the title is cut.
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    const QFontMetrics metrics(font());
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // Measured with the same font and flags as the drawing below, so the wrapped title gets the
    // height reserved for it.
    QRect titleBox
        = metrics.boundingRect(QRect(0, 0, inner.width(), inner.height()), flags, text());
    const int gap = 8;
    const QSizeF natural = picture_.deviceIndependentSize();
    double pictureHeight = natural.height();
    // With an inner height of 100, a title 40 high and the gap of 8, a picture 90 high shrinks to
    // 52. A title that fills the card leaves 0, and the picture is then not drawn.
    if (pictureHeight > inner.height() - titleBox.height() - gap)
        pictureHeight = qMax(0, inner.height() - titleBox.height() - gap);
    // The width shrinks by the same factor as the height, which keeps the picture's proportions;
    // the test avoids a division by zero for a null picture.
    const double pictureWidth
        = natural.height() > 0 ? natural.width() * pictureHeight / natural.height() : 0;
    const int contentHeight = int(pictureHeight) + gap + titleBox.height();
    // Content taller than the card starts at the inner top edge instead of above it.
    int top = inner.top() + qMax(0, (inner.height() - contentHeight) / 2);
    if (!picture_.isNull() && pictureHeight >= 1) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target is in logical units but the source rectangle is in the pixmap's own pixels,
        // so a high-density picture is drawn whole.
        p.drawPixmap(QRectF((width() - pictureWidth) / 2, top, pictureWidth, pictureHeight),
            picture_, QRectF(QPointF(0, 0), picture_.size()));
    }
    top += int(pictureHeight) + gap;
    p.setPen(theme::text);
    p.setFont(font());
    // QRect::bottom() is one less than top plus height, hence the + 1 for the full remaining
    // height.
    p.drawText(QRect(inner.left(), top, inner.width(), inner.bottom() - top + 1), flags, text());
    if (hasFocus())
        focusring::paint(&p, rect(), 5);
}

// ---- Dashbordmain ---------------------------------------------------------------------------

namespace {

struct TileEntry {
    const char *title;
    int picture; // position in ThemeProvider, counted from 0
    const char *page;
};

// The order here is the order of the tiles in the grid. The page text must match a name added in
// registerDashboardPages(), since it becomes the descriptor's name; it is also the tile's object
// name.
const TileEntry tileEntries[] = {
    {"Combaine Booking History", 0, "Combainbookingsearchpage"},
    {"Hotel Booking", 11, "HotelBookingSearchPage"},
    {"Brinmoor", 14, "Brinmoorbookingsearchpage"},
    {"Restaurant Search", 19, "ResturentHistorySearchPage"},
};

} // namespace

Dashbordmain::Dashbordmain(QWidget *parent)
    : QWidget(parent)
    , theme_(Registry::instance().get<ThemeProvider>())
    , search_(Registry::instance().get<HomeSearchProvider>())
    , form_(Registry::instance().get<FormDataProvider>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(QStringLiteral("Dashboard"), false, this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own (it shows no focus): Tab goes to the widgets in it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 0);
    column->setSpacing(0);
    column->addSpacing(20);
    // Each tile 1.2 times as wide as high, 10 apart.
    grid_ = new TileGrid(1.2, 10, content);
    column->addWidget(grid_);
    column->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on; the frame shows through
    layout->addWidget(scroll, 1);

    for (const TileEntry &entry : tileEntries) {
        const QString page = QString::fromLatin1(entry.page);
        DashboardTile *tile = gridviewtool(theme_->pixmap(entry.picture),
            QString::fromLatin1(entry.title), [this, page] { openDateBox(page); });
        tile->setObjectName(page);
        grid_->addTile(tile);
        tiles_.append(tile);
    }

    listen(theme_, this, [this] { rebuild(); });
    listen(search_, this, [this] { rebuild(); });
    listen(form_, this, [this] { rebuild(); });
    scheduleRebuild(); // the opening
}

// The window can outlive this page, so the filter is taken off here. The QPointer reads null when
// the window was destroyed first.
Dashbordmain::~Dashbordmain()
{
    if (watchedWindow_ && watchedWindow_ != this)
        watchedWindow_->removeEventFilter(this);
}

// Both limits are exclusive: a height of 744 gives 5 columns and 674 gives 4.
int Dashbordmain::columnsForHeight(int height)
{
    if (height > 744)
        return 6;
    if (height > 674)
        return 5;
    return 4;
}

QString Dashbordmain::todayText()
{
    const QDate today = Clock::today();
    return QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
}

DashboardTile *Dashbordmain::gridviewtool(
    const QPixmap &picture, const QString &title, std::function<void()> action)
{
    auto *tile = new DashboardTile(picture, title);
    connect(tile, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
    return tile;
}

void Dashbordmain::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

void Dashbordmain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // During construction window() may still be the page itself, so the window is looked up at
    // each show. An unchanged window returns early there, without another rebuild.
    watchWindow();
}

void Dashbordmain::watchWindow()
{
    QWidget *win = window();
    if (win == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = win;
    win->installEventFilter(this);
    scheduleRebuild();
}

bool Dashbordmain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        scheduleRebuild();
    // The filter only observes: the base call returns false, so the window still handles its own
    // resize.
    return QWidget::eventFilter(watched, event);
}

// Rebuild requests of one turn of the event loop (a drag of the window edge sends many resizes)
// end in one rebuild.
void Dashbordmain::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a request made while it runs queues another one instead
        // of being lost.
        rebuildPending_ = false;
        rebuild();
    });
}

void Dashbordmain::rebuild()
{
    const QWidget *win = window();
    console() << "heigth " + QString::number(win->height());
    console() << "width " + QString::number(win->width());

    // The check replaces the frame itself when the sign-in has expired; a check that would start
    // while another is still on its way is skipped, so checks never pile up.
    if (!checking_) {
        // Set before the call, so a rebuild that comes while the check runs does not start a
        // second one. The answer's value is not used here; it only clears the flag, and the
        // QPointer covers a page destroyed before it arrives.
        checking_ = true;
        QPointer<Dashbordmain> self(this);
        form_->logincheck(this, [self](std::optional<bool>) {
            if (self)
                self->checking_ = false;
        });
    }

    grid_->setColumns(columnsForHeight(win->height()));
}

void Dashbordmain::openDateBox(const QString &pageName)
{
    // One box at a time. The box deletes itself on close, which sets this QPointer to null and
    // lets the next click open a new one.
    if (dateBox_)
        return;
    QPointer<Dashbordmain> self(this);
    auto *box = new CustomDatetimebox(
        [self, pageName](const QVariant &) {
            if (!self)
                return;
            // The reset comes before the redirect, and so before the result page asks the same
            // holder for its search.
            self->search_->resetvalue();
            // With WA_DeleteOnClose, close() deletes the box through deleteLater(), so the box is
            // not destroyed under this running callback.
            if (self->dateBox_)
                self->dateBox_->close();
            // Without a reported date the range falls back to today: on 5 January 2027 with
            // neither date given, the page receives 2027-1-5 twice.
            const QString start = self->startText_.value_or(todayText());
            const QString end = self->endText_.value_or(todayText());
            self->redirectpage(PageDescriptor {pageName, QStringList {start, end}});
        },
        [self](const QString &text) {
            if (self)
                self->startText_ = text;
        },
        [self](const QString &text) {
            if (!self)
                return;
            self->endText_ = text;
            self->scheduleRebuild();
        },
        this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    dateBox_ = box;
    box->open();
}
