/*
 * Paints the rows of a model as a scrolling grid of tiles with buttons, without a widget for each
 * tile. tileRect turns a row into a place in the viewport, scrolling included, and painting,
 * scrolling and hit testing build on it; hitAt goes the other way, from a point to a row and
 * button. The current index is the keyboard's tile and focused_ its button, while hovered_ and
 * pressed_ follow the mouse. Both ways of input end in buttonClicked. A change of width or columns
 * must run updateGeometries before anything scrolls.
 */
#include "ui/tileview.h"

#include "ui/cutline.h"
#include "ui/plaintooltip.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int sideMargin = 10; // between a tile's edge and its buttons
constexpr int topMargin = 8;
constexpr int bottomMargin = 10;
constexpr int buttonGap = 6; // between the buttons, and between the caption and the first
constexpr int buttonRadius = 4;
constexpr int buttonPadding = 8 + 2; // the text's padding and the border's width

// Shared by paintTile and helpEvent, so the tooltip measures the caption in the font it is drawn
// in.
QFont captionFont(QFont font)
{
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    return font;
}

QRect captionRect(const QRect &tile, int buttons)
{
    // The caption gets the height the buttons leave. first() needs a list that is not empty, hence
    // the test for a tile without buttons.
    const int bottom = buttons > 0
        ? TileDelegate::buttonRects(tile, buttons).first().top() - buttonGap
        : tile.bottom() - bottomMargin;
    return QRect(QPoint(tile.left() + sideMargin, tile.top() + topMargin),
        QPoint(tile.right() - sideMargin, bottom));
}

QStringList buttonsOf(const QModelIndex &index)
{
    // A row with no data for the role gives an empty list: a tile without buttons.
    return index.data(TileView::ButtonsRole).toStringList();
}

} // namespace

// ---- TileDelegate ------------------------------------------------------------------------------

QList<QRect> TileDelegate::buttonRects(const QRect &tile, int count)
{
    QList<QRect> out;
    // The stack is measured up from the tile's bottom edge, so the last button ends bottomMargin
    // above it. The + 1 is there because QRect::bottom() is the last row inside the rectangle. If
    // buttonHeight were 30, two buttons in a tile from 0 to 199 would start at 124 and 160, and
    // the second would end at 189.
    int top = tile.bottom() + 1 - bottomMargin - count * buttonHeight - (count - 1) * buttonGap;
    for (int i = 0; i < count; ++i) {
        out.append(QRect(tile.left() + sideMargin, top, tile.width() - 2 * sideMargin, buttonHeight));
        top += buttonHeight + buttonGap;
    }
    return out;
}

void TileDelegate::paintTile(QPainter *painter, const QRect &tile, const QModelIndex &index,
    const QFont &font, const Marks &marks) const
{
    // paintEvent hands one painter to tile after tile, so the pen, brush, font and hints set here
    // are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(marks.tileFocused ? QPen(theme::focus, 2) : QPen(Qt::NoPen));
    painter->setBrush(index.data(Qt::BackgroundRole).value<QColor>());
    // Pulled in by one pixel on each side, so the two pixel wide focus pen stays inside the tile
    // and updateTile's rectangle covers it.
    painter->drawRoundedRect(QRectF(tile).adjusted(1, 1, -1, -1), radius, radius);

    const QStringList buttons = buttonsOf(index);
    const QRect caption = captionRect(tile, int(buttons.size()));
    const QFont bold = captionFont(font);
    painter->setFont(bold);
    painter->setPen(theme::text);
    // Cut where it ends as it is read: a right-to-left number ends with its mark at its left.
    cutline::draw(painter, caption, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());

    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QList<QRect> rects = buttonRects(tile, int(buttons.size()));
    for (int i = 0; i < rects.size(); ++i) {
        // The pressed look wins over the hovered one, as a pressed button is also hovered.
        const QColor fill = marks.pressed == i ? theme::card.darker(135)
            : marks.hovered == i                ? theme::card.lighter(125)
                                                : theme::card;
        // The border is drawn in the fill colour when the button has no focus, so the button keeps
        // its size when the ring comes and goes.
        painter->setPen(QPen(marks.focused == i ? theme::focus : fill, 2));
        painter->setBrush(fill);
        painter->drawRoundedRect(
            QRectF(rects[i]).adjusted(1, 1, -1, -1), buttonRadius, buttonRadius);
        painter->setPen(theme::text);
        painter->drawText(rects[i], Qt::AlignCenter,
            metrics.elidedText(buttons[i], Qt::ElideRight, rects[i].width() - 2 * buttonPadding));
    }
    painter->restore();
}

void TileDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // TileView::paintEvent calls paintTile itself to pass its marks; a caller that comes through
    // the delegate interface has none to give.
    paintTile(painter, option.rect, index, option.font, {});
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No size to suggest: the view derives the tile size from its width, its columns and aspect_.
    return {};
}

bool TileDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    // The whole caption, where the tile cuts it short, in the program's plain, bounded tooltip.
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect caption = captionRect(option.rect, int(buttonsOf(index).size()));
    const bool cut = caption.contains(event->pos())
        && QFontMetrics(captionFont(option.font)).horizontalAdvance(text) > caption.width();
    // Away from the caption, or over one that fits, the text passed is empty. The event counts as
    // handled either way.
    plaintooltip::show(event->globalPos(), cut ? text : QString());
    return true;
}

// ---- TileView ----------------------------------------------------------------------------------

TileView::TileView(double aspect, int spacing, QWidget *parent)
    : QAbstractItemView(parent)
    , aspect_(aspect)
    , spacing_(spacing)
{
    // paintEvent casts the delegate to TileDelegate unchecked, so one of another type must not be
    // set.
    setItemDelegate(new TileDelegate(this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view scrolls to the current tile itself after a key: a click never scrolls the tile
    // away between the press and the release.
    setAutoScroll(false);
    // As the program's buttons: the focus from Tab only, so a click leaves no ring behind.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, move events come only while a mouse button is down, and the hover marks
    // would not follow the pointer.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    styleScrollBars(this);
}

void TileView::setColumns(int columns)
{
    if (columns == columns_ || columns < 1)
        return;
    columns_ = columns;
    // The scroll bar's range has to fit the new layout before keepCurrentInView scrolls, or the
    // bar would clamp the new value to the old range.
    updateGeometries();
    keepCurrentInView();
    viewport()->update();
}

void TileView::keepCurrentInView()
{
    // A new width or column count moves every tile: the tile the keys stand on stays in view.
    if (hasFocus() && currentIndex().isValid())
        scrollTo(currentIndex());
}

double TileView::tileWidth() const
{
    // One spacing at each side and one between columns are taken off first: a viewport of 850 with
    // 4 columns and spacing 10 gives (850 - 20 - 30) / 4 = 200.
    return double(viewport()->width() - 2 * spacing_ - (columns_ - 1) * spacing_) / columns_;
}

int TileView::tileHeight() const
{
    // At least 1, even when the viewport is too narrow for its columns, since other methods divide
    // by this height plus the spacing.
    return qMax(1, int(tileWidth() / aspect_));
}

int TileView::contentHeight() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    if (count == 0)
        return 0;
    // Rounded up, so a short last line counts whole: 9 tiles in 4 columns make 3 lines, and at
    // height 100 and spacing 10 the content is 20 + 300 + 20 = 340 high.
    const int rows = (count + columns_ - 1) / columns_;
    return 2 * spacing_ + rows * tileHeight() + (rows - 1) * spacing_;
}

int TileView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QRect TileView::tileRect(int row) const
{
    // A row outside the model gives an empty rectangle. Callers rely on this: updateTile and
    // scrollTo do nothing for row -1, and hitAt finds no tile past the last one.
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return {};
    const double width = tileWidth();
    const int height = tileHeight();
    const int line = row / columns_;
    const int column = row % columns_;
    // Left and right edges are each rounded from the exact position, so tiles may differ by a
    // pixel in width but do not drift across the line.
    const int x = spacing_ + qRound(column * (width + spacing_));
    const int nextX = spacing_ + qRound((column + 1) * (width + spacing_) - spacing_);
    return QRect(x, spacing_ + line * (height + spacing_) - verticalOffset(), nextX - x, height);
}

QRect TileView::buttonRect(int row, int button) const
{
    // The count is 0 for a row outside the model, so the test below also covers a bad row.
    const int count = buttonCount(row);
    if (button < 0 || button >= count)
        return {};
    return TileDelegate::buttonRects(tileRect(row), count).at(button);
}

int TileView::buttonCount(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return 0;
    return int(buttonsOf(model()->index(row, 0, rootIndex())).size());
}

QRect TileView::visualRect(const QModelIndex &index) const
{
    return index.isValid() ? tileRect(index.row()) : QRect();
}

void TileView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (rect.isEmpty())
        return;
    // The tile's rectangle is relative to the viewport, so its distance from the edge is added to
    // the present value, with one spacing kept free. With spacing 10, a tile ending at 449 in a
    // viewport ending at 399 moves the bar by 60. A tile already in full view moves nothing under
    // EnsureVisible.
    const QRect area = viewport()->rect();
    QScrollBar *bar = verticalScrollBar();
    if (hint == PositionAtTop || (hint == EnsureVisible && rect.top() < area.top()))
        bar->setValue(bar->value() + rect.top() - spacing_);
    else if (hint == PositionAtBottom || (hint == EnsureVisible && rect.bottom() > area.bottom()))
        bar->setValue(bar->value() + rect.bottom() - area.bottom() + spacing_);
    else if (hint == PositionAtCenter)
        bar->setValue(bar->value() + rect.center().y() - area.center().y());
}

TileView::Hit TileView::hitAt(const QPoint &point) const
{
    if (!model() || point.x() < spacing_)
        return {};
    const double width = tileWidth();
    const int height = tileHeight();
    const int column = int((point.x() - spacing_) / (width + spacing_));
    const int line = (point.y() + verticalOffset() - spacing_) / (height + spacing_);
    if (point.y() + verticalOffset() < spacing_ || column >= columns_)
        return {};
    const int row = line * columns_ + column;
    // The division above counts the gap after a tile as part of it; only this test tells them
    // apart. It also drops the empty places of a short last line.
    if (!tileRect(row).contains(point))
        return {};
    for (int button = 0; button < buttonCount(row); ++button) {
        if (buttonRect(row, button).contains(point))
            return {row, button};
    }
    // On the tile but on none of its buttons.
    return {row, -1};
}

QModelIndex TileView::indexAt(const QPoint &point) const
{
    const Hit hit = hitAt(point);
    return hit.row < 0 ? QModelIndex() : model()->index(hit.row, 0, rootIndex());
}

// Works out the target only; the base class's key handling and focusInEvent make it current.
QModelIndex TileView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // The first tile of the first line that shows at least half its height.
        const int line = (verticalOffset() + tileHeight() / 2) / (tileHeight() + spacing_);
        return model()->index(qMin(count - 1, line * columns_), 0, rootIndex());
    }
    const int row = current.row();
    // A page is the number of whole lines that fit, at least one, counted in tiles: height 400
    // with lines of 110 and 4 columns gives 3 * 4 = 12.
    const int pageRows
        = qMax(1, viewport()->height() / (tileHeight() + spacing_)) * columns_;
    int next = row;
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        next = row - 1;
        break;
    case MoveRight:
    case MoveNext:
        next = row + 1;
        break;
    case MoveUp:
        next = row - columns_;
        break;
    // With 10 tiles in 4 columns, Down from tile 7 would reach 11, which does not exist, so it
    // goes to 9.
    case MoveDown:
        // From the line above a short last line, down to its last tile.
        next = (row + columns_ < count || row / columns_ == (count - 1) / columns_)
            ? row + columns_
            : count - 1;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MovePageUp:
        // Stops at the first line in the same column: from tile 6 of 4 columns it goes no further
        // than tile 2.
        next = qMax(row % columns_, row - pageRows);
        break;
    case MovePageDown:
        // Near the end it takes as many whole lines as are left, staying in its column: from tile
        // 3 of 10 in 4 columns, 3 + 6 / 4 * 4 = 7.
        next = row + pageRows < count ? row + pageRows : row + (count - 1 - row) / columns_ * columns_;
        break;
    }
    // A step past either end stays put, such as Down from the last line, which the case above lets
    // run over on purpose.
    if (next < 0 || next >= count)
        next = row;
    return model()->index(next, 0, rootIndex());
}

void TileView::reset()
{
    // These hold row and button numbers of the old contents, which may mean other tiles after the
    // reset or none.
    hovered_ = {};
    pressed_ = {};
    focused_ = 0;
    viewport()->unsetCursor();
    QAbstractItemView::reset();
}

void TileView::updateGeometries()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setSingleStep(qMax(1, (tileHeight() + spacing_) / 4));
    bar->setPageStep(viewport()->height());
    // The range ends where the last line and its margin touch the bottom; content that fits gives
    // 0 to 0.
    bar->setRange(0, qMax(0, contentHeight() - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void TileView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The button number belongs to the former tile, and the new one may have fewer buttons.
    // Callers that want another button must set focused_ after changing the current index.
    focused_ = 0;
    QAbstractItemView::currentChanged(current, previous);
    updateTile(previous.row());
    updateTile(current.row());
}

void TileView::updateTile(int row)
{
    const QRect rect = tileRect(row);
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void TileView::paintEvent(QPaintEvent *event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    const int count = model()->rowCount(rootIndex());
    const int height = tileHeight();
    const QRect area = event->rect();
    // Only the lines of tiles that cross the area to paint.
    const int first = qMax(0, (area.top() + verticalOffset() - spacing_) / (height + spacing_));
    const int last = (area.bottom() + verticalOffset() - spacing_) / (height + spacing_);
    // The cast gives access to paintTile, which takes the marks that paint has no parameter for.
    auto *delegate = static_cast<TileDelegate *>(itemDelegate());
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus();
    for (int line = first; line <= last; ++line) {
        for (int column = 0; column < columns_; ++column) {
            const int row = line * columns_ + column;
            // Rows only grow from here on, so nothing is left to paint.
            if (row >= count)
                return;
            const QRect rect = tileRect(row);
            if (!rect.intersects(area))
                continue;
            TileDelegate::Marks marks;
            if (hovered_.row == row)
                marks.hovered = hovered_.button;
            // A button looks pressed only while the pointer is still on it, which matches
            // mouseReleaseEvent: letting go elsewhere clicks nothing.
            if (pressed_.row == row && pressed_ == hovered_)
                marks.pressed = pressed_.button;
            if (focus && current.row() == row) {
                // A tile without buttons carries the ring itself, so the keyboard's place still
                // shows.
                if (buttonCount(row) > 0)
                    marks.focused = focused_;
                else
                    marks.tileFocused = true;
            }
            delegate->paintTile(
                &painter, rect, model()->index(row, 0, rootIndex()), font(), marks);
        }
    }
}

void TileView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
    keepCurrentInView();
}

void TileView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // Taken whether or not the tile has a button, so it reaches no other button of the page.
        event->accept();
        const QModelIndex current = currentIndex();
        // Checked again at the key press, as the model may have changed the tile's buttons since
        // focused_ was set.
        if (current.isValid() && focused_ < buttonCount(current.row()))
            Q_EMIT buttonClicked(current.row(), focused_);
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The base class moves the current index through moveCursor; with auto scroll off, the
        // scrolling is left to the next line.
        QAbstractItemView::keyPressEvent(event);
        scrollTo(currentIndex());
        return;
    default:
        // Passed on to the parent instead of the base class, which would use typed characters to
        // search the items.
        event->ignore();
    }
}

bool TileView::focusNextPrevChild(bool next)
{
    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid()) {
        const int count = buttonCount(current.row());
        // Tab walks the current tile's buttons before it leaves the view: with two buttons, the
        // first Tab goes from 0 to 1 and the next one moves on. Shift+Tab does the same backwards
        // and leaves from button 0.
        if (next ? focused_ + 1 < count : focused_ > 0) {
            focused_ += next ? 1 : -1;
            updateTile(current.row());
            return true;
        }
    }
    return QAbstractItemView::focusNextPrevChild(next);
}

void TileView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    if (!model() || model()->rowCount(rootIndex()) == 0)
        return;
    if (!currentIndex().isValid())
        setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier)); // the first tile in view
    // This and the change of current tile come before focused_ is set, because currentChanged puts
    // it back to 0.
    scrollTo(currentIndex());
    // Coming back with Shift+Tab lands on the last button, as it would on widgets.
    focused_ = event->reason() == Qt::BacktabFocusReason
        ? qMax(0, buttonCount(currentIndex().row()) - 1)
        : 0;
    updateTile(currentIndex().row());
}

void TileView::focusOutEvent(QFocusEvent *event)
{
    QAbstractItemView::focusOutEvent(event);
    // The ring is painted only while the view has the focus, so its tile needs painting again.
    updateTile(currentIndex().row());
}

void TileView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Hit hit = hitAt(event->position().toPoint());
    // A press beside the buttons is not remembered, so its release cannot click.
    pressed_ = hit.button >= 0 ? hit : Hit {};
    // Needed for the pressed look, which paintEvent shows only where pressed_ equals hovered_.
    setHovered(hit);
    if (hit.row >= 0) {
        // The keyboard goes on from the tile clicked.
        selectionModel()->setCurrentIndex(
            model()->index(hit.row, 0, rootIndex()), QItemSelectionModel::NoUpdate);
        // Set after the current index, whose change resets it to 0. A click beside the buttons has
        // button -1 and selects the first.
        focused_ = qMax(0, hit.button);
    }
    updateTile(hit.row);
}

void TileView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Copied and cleared before the signal, so a slot that changes the model or opens a dialog
    // finds no press left over.
    const Hit pressed = pressed_;
    pressed_ = {};
    updateTile(pressed.row);
    // Press and release must hit the same button of the same tile.
    if (pressed.button >= 0 && hitAt(event->position().toPoint()) == pressed)
        Q_EMIT buttonClicked(pressed.row, pressed.button);
}

void TileView::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(hitAt(event->position().toPoint()));
}

void TileView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press, as a button takes it.
    mousePressEvent(event);
}

bool TileView::viewportEvent(QEvent *event)
{
    // No move event comes once the pointer is outside, so the last hovered button would stay lit.
    if (event->type() == QEvent::Leave)
        setHovered({});
    return QAbstractItemView::viewportEvent(event);
}

void TileView::setHovered(const Hit &hit)
{
    // Only buttons light up, so the rest of a tile counts as no hover, and moves within one button
    // return early without a repaint.
    const Hit shown = hit.button >= 0 ? hit : Hit {};
    if (shown == hovered_)
        return;
    // The old tile is repainted to lose its mark and the new one to gain it; they may be the same
    // tile.
    updateTile(hovered_.row);
    hovered_ = shown;
    updateTile(hovered_.row);
    if (shown.button >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}
