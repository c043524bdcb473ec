/*
 * Paints and runs a month calendar with single-date and range selection, and wraps it in a modal
 * dialog with four quick ranges, OK and CANCEL. In the calendar, the display date and the zoom
 * level decide which cells exist, and painting and hit testing share the same cell geometry. A
 * mouse click or Enter on a day ends in clickDay, whose signal lets the dialog report start and
 * end texts through its callbacks while "Custom" is chosen. A quick range goes the other way: it
 * reports its texts first, then pushes mode, selection and shown month into the calendar. OK reads
 * the calendar's own value, not those texts. The mode has to be set before a selection, because
 * setting it clears the selection.
 */
#include "ui/customdatetimebox.h"

#include "ui/buttonlook.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int headerHeight = 36;
constexpr int weekdayHeight = 22;
constexpr int arrowWidth = 28;

// A fixed locale keeps month and weekday names in English whatever the system language is. The
// function-local static is built on first use and then shared.
const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Rounds towards minus infinity where plain division rounds towards zero; b must be positive.
// floorDiv(-1, 12) is -((1 + 11) / 12) = -1, while -1 / 12 would give 0. rolledDate needs this to
// step back into the previous year.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The decade of `year` starts at a multiple of ten.
int decadeOf(int year)
{
    return floorDiv(year, 10) * 10;
}

} // namespace

// ---- RangeCalendar --------------------------------------------------------------------------

RangeCalendar::RangeCalendar(QWidget *parent)
    : QWidget(parent)
    , display_(QDate::currentDate())
{
    // Without tracking, move events arrive only while a button is held, and the hover circle would
    // not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Tab can reach the calendar but a click does not take the focus, so clicking a day leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

// An invalid date leaves that side open. The selection and the shown month stay as they are, even
// when they fall outside the new bounds.
void RangeCalendar::setDateRange(QDate first, QDate last)
{
    first_ = first;
    last_ = last;
    update();
}

// Both bounds are inclusive, and an invalid bound does not restrict.
bool RangeCalendar::isSelectable(QDate date) const
{
    return date.isValid() && (!first_.isValid() || date >= first_)
        && (!last_.isValid() || date <= last_);
}

// Drops the selection even when the mode stays the same, so callers set the mode first and the
// date or range afterwards.
void RangeCalendar::setMode(Mode mode)
{
    mode_ = mode;
    clearSelection();
}

// Emits no signal, like the other setters here; selectionChanged comes from clickDay, so a
// selection set by the dialog does not come back to it as a user's choice.
void RangeCalendar::setSelectedDate(QDate date)
{
    start_ = date;
    end_ = QDate();
    update();
}

// The dates are stored unsorted. Painting tests d >= start and d <= end, so the caller has to pass
// them in order.
void RangeCalendar::setSelectedRange(QDate start, QDate end)
{
    start_ = start;
    end_ = end;
    update();
}

void RangeCalendar::clearSelection()
{
    start_ = QDate();
    end_ = QDate();
    update();
}

// The type depends on the mode: an empty QVariant without a start, a QDate in Single mode,
// otherwise a list of start and end. After only the first click of a range the second entry is an
// invalid date.
QVariant RangeCalendar::value() const
{
    if (!start_.isValid())
        return {};
    if (mode_ == Mode::Single)
        return start_;
    return QVariantList {start_, end_};
}

void RangeCalendar::setDisplayDate(QDate date)
{
    if (!date.isValid())
        return;
    // The first of the month is stored because firstShownDay takes the weekday offset from it and
    // the day loops start at it. It also keeps addMonths from shortening the day when stepping.
    display_ = QDate(date.year(), date.month(), 1);
    view_ = View::Month;
    update();
}

QString RangeCalendar::title() const
{
    switch (view_) {
    case View::Month:
        return english().toString(display_, QStringLiteral("MMMM yyyy"));
    case View::Year:
        return QString::number(display_.year());
    case View::Decade: {
        const int start = decadeOf(display_.year());
        return QStringLiteral("%1 - %2").arg(start).arg(start + 9);
    }
    }
    return {};
}

// An invalid colour turns the fill off, and whatever lies behind the widget shows through.
void RangeCalendar::setBackground(const QColor &color)
{
    background_ = color;
    update();
}

QSize RangeCalendar::sizeHint() const
{
    return {300, 260};
}

QSize RangeCalendar::minimumSizeHint() const
{
    return {210, 180};
}

// The title ends before the arrows begin. At a width of 300 it covers x 8 to 235, the back arrow
// starts at 240 and the forward arrow at 268, so a click hits at most one of them.
QRect RangeCalendar::titleRect() const
{
    return QRect(8, 0, width() - 2 * arrowWidth - 16, headerHeight);
}

QRect RangeCalendar::previousRect() const
{
    return QRect(width() - 2 * arrowWidth - 4, 4, arrowWidth, headerHeight - 8);
}

QRect RangeCalendar::nextRect() const
{
    return QRect(width() - arrowWidth - 4, 4, arrowWidth, headerHeight - 8);
}

// The month view gives up a strip for the weekday names. At a height of 260 its grid starts at 36
// + 22 = 58 and is 202 high; the other two views start at 36.
QRect RangeCalendar::gridRect() const
{
    const int top = headerHeight + (view_ == View::Month ? weekdayHeight : 0);
    return QRect(0, top, width(), height() - top);
}

// Each edge is computed from the whole grid size, not from a rounded cell size, so neighbouring
// cells meet without gaps and the last one ends at the grid's edge. With a width of 300 and 7
// columns, column 0 covers 0 to 41 and column 1 covers 42 to 84. The -1 is there because QRect's
// corner points are inclusive.
QRect RangeCalendar::cellAt(int row, int column, int rows, int columns, int top) const
{
    const QRect grid = gridRect();
    const int x0 = grid.left() + grid.width() * column / columns;
    const int x1 = grid.left() + grid.width() * (column + 1) / columns;
    const int y0 = top + grid.height() * row / rows;
    const int y1 = top + grid.height() * (row + 1) / rows;
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

// Weeks start on Sunday; days of the neighbouring months are not shown.
QDate RangeCalendar::firstShownDay() const
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0 days back. 1 May 2024
    // is a Wednesday (3), which gives Sunday 28 April.
    return display_.addDays(-(display_.dayOfWeek() % 7));
}

// Returns an empty rectangle, which contains no point, for a date outside the shown month or in
// another view.
QRect RangeCalendar::cellRect(QDate date) const
{
    if (view_ != View::Month || !date.isValid() || date.year() != display_.year()
        || date.month() != display_.month())
        return {};
    // Days since the first shown Sunday give row and column: 10 May 2024 is 12 days after 28
    // April, so row 1, column 5. Six rows are needed because a 31-day month starting on Saturday
    // reaches index 36.
    const qint64 index = firstShownDay().daysTo(date);
    return cellAt(int(index / 7), int(index % 7), 6, 7, gridRect().top());
}

// Works out the first and last day of the neighbouring month, year or decade and allows the step
// if that span overlaps the selectable dates at all. With a first date of 20 April, May can step
// back because 30 April is still in range.
bool RangeCalendar::canStep(int direction) const
{
    QDate from;
    QDate to;
    switch (view_) {
    case View::Month:
        from = display_.addMonths(direction);
        to = from.addMonths(1).addDays(-1);
        break;
    case View::Year:
        from = QDate(display_.year() + direction, 1, 1);
        to = QDate(from.year(), 12, 31);
        break;
    case View::Decade:
        from = QDate(decadeOf(display_.year()) + 10 * direction, 1, 1);
        to = QDate(from.year() + 9, 12, 31);
        break;
    }
    return (!first_.isValid() || to >= first_) && (!last_.isValid() || from <= last_);
}

// Clicks on a dimmed arrow end here, since the painting asks canStep as well. The month is kept
// when stepping by years or decades.
void RangeCalendar::step(int direction)
{
    if (!canStep(direction))
        return;
    switch (view_) {
    case View::Month:
        display_ = display_.addMonths(direction);
        break;
    case View::Year:
        display_ = display_.addYears(direction);
        break;
    case View::Decade:
        display_ = display_.addYears(10 * direction);
        break;
    }
    update();
}

// The one place where a user's choice changes the selection, reached from both mouse and keyboard.
// In Range mode a click with no start, or with a finished range, begins anew; the next click
// closes the range.
void RangeCalendar::clickDay(QDate date)
{
    if (!isSelectable(date))
        return;
    // The key cursor follows mouse clicks too, so arrow keys continue from the day last clicked.
    cursor_ = date;
    if (mode_ == Mode::Single) {
        start_ = date;
        end_ = QDate();
    } else if (!start_.isValid() || end_.isValid()) {
        // The first click of a new range.
        start_ = date;
        end_ = QDate();
    } else if (date < start_) {
        // A second click before the start swaps the two: 10 May, then 3 May, gives 3 May to 10
        // May. This keeps start <= end, which the band painting relies on. Clicking the same day
        // twice gives a one-day range through the last branch.
        end_ = start_;
        start_ = date;
    } else {
        end_ = date;
    }
    update();
    // Sent after the state is complete, because the listener reads the selection back from the
    // calendar.
    Q_EMIT selectionChanged();
}

void RangeCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (titleRect().contains(pos)) {
        // Each click on the title zooms out one level; the decade view is the outermost and stays.
        if (view_ == View::Month)
            view_ = View::Year;
        else if (view_ == View::Year)
            view_ = View::Decade;
        update();
        return;
    }
    if (previousRect().contains(pos)) {
        step(-1);
        return;
    }
    if (nextRect().contains(pos)) {
        step(1);
        return;
    }
    const QRect grid = gridRect();
    if (!grid.contains(pos))
        return;
    switch (view_) {
    case View::Month:
        // Walks the days until the month changes and asks cellRect for each, so the clickable area
        // is exactly the painted cell. Blank cells before and after the month match nothing.
        for (QDate d = display_; d.month() == display_.month(); d = d.addDays(1)) {
            if (cellRect(d).contains(pos)) {
                clickDay(d);
                return;
            }
        }
        break;
    case View::Year:
        for (int m = 0; m < 12; ++m) {
            if (cellAt(m / 3, m % 3, 4, 3, grid.top()).contains(pos)) {
                const QDate month(display_.year(), m + 1, 1);
                const QDate monthEnd = month.addMonths(1).addDays(-1);
                // A month can be opened if any of its days is selectable. Days outside the bounds
                // are still refused later by clickDay.
                if ((first_.isValid() && monthEnd < first_) || (last_.isValid() && month > last_))
                    return;
                display_ = month;
                view_ = View::Month;
                update();
                return;
            }
        }
        break;
    case View::Decade: {
        const int start = decadeOf(display_.year());
        for (int i = 0; i < 10; ++i) {
            if (cellAt(i / 3, i % 3, 4, 3, grid.top()).contains(pos)) {
                const int year = start + i;
                if ((first_.isValid() && year < first_.year())
                    || (last_.isValid() && year > last_.year()))
                    return;
                // Zooms in one level only, to the months of the chosen year, and keeps the month
                // shown before.
                display_ = QDate(year, display_.month(), 1);
                view_ = View::Year;
                update();
                return;
            }
        }
        break;
    }
    }
}

// Clamps the date to the bounds, then makes the shown month follow it and returns to the month
// view, where the cursor is drawn. The selection does not change until Enter or Space calls
// clickDay.
void RangeCalendar::moveCursor(QDate date)
{
    if (first_.isValid() && date < first_)
        date = first_;
    if (last_.isValid() && date > last_)
        date = last_;
    cursor_ = date;
    display_ = QDate(date.year(), date.month(), 1);
    view_ = View::Month;
    update();
}

void RangeCalendar::keyPressEvent(QKeyEvent *event)
{
    // Before the cursor has been placed, the keys count from the shown month's first day.
    const QDate from = cursor_.isValid() ? cursor_ : display_;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursor(from.addDays(-1));
        return;
    case Qt::Key_Right:
        moveCursor(from.addDays(1));
        return;
    case Qt::Key_Up:
        moveCursor(from.addDays(-7));
        return;
    case Qt::Key_Down:
        moveCursor(from.addDays(7));
        return;
    case Qt::Key_PageUp:
        // addMonths shortens the day when the target month lacks it: 31 March 2024 goes to 29
        // February.
        moveCursor(from.addMonths(-1));
        return;
    case Qt::Key_PageDown:
        moveCursor(from.addMonths(1));
        return;
    case Qt::Key_Home:
        moveCursor(QDate(from.year(), from.month(), 1));
        return;
    case Qt::Key_End:
        moveCursor(QDate(from.year(), from.month(), from.daysInMonth()));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Places and clamps the cursor first, so clickDay gets a valid day even if no arrow key
        // was pressed, and the month view is back in front. Enter is used up here and does not
        // reach the dialog's default button.
        moveCursor(from);
        clickDay(cursor_);
        return;
    default:
        // The base class ignores the key, which lets it travel on to the dialog, Escape for
        // example.
        QWidget::keyPressEvent(event);
    }
}

void RangeCalendar::focusInEvent(QFocusEvent *event)
{
    // The keys start on the selection's start in the month shown, else on the month's first day
    // (within the selectable dates).
    const auto shown = [this](QDate date) {
        return date.isValid() && date.year() == display_.year() && date.month() == display_.month();
    };
    // A cursor left in another month is replaced, so returning by Tab does not jump the display
    // back to it.
    if (!shown(cursor_))
        moveCursor(shown(start_) ? start_ : display_);
    QWidget::focusInEvent(event);
}

void RangeCalendar::mouseMoveEvent(QMouseEvent *event)
{
    hover_ = event->position().toPoint();
    update();
}

void RangeCalendar::leaveEvent(QEvent *)
{
    // Every cell starts at 0 or beyond, so this point lies in none and the hover mark disappears.
    hover_ = QPoint(-1, -1);
    update();
}

void RangeCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is filled first, under everything else.
    if (background_.isValid())
        p.fillRect(rect(), background_);

    const QColor white = theme::text;
    QColor dim = white;
    dim.setAlphaF(0.3);
    const QColor selection = theme::primary;
    QColor band = theme::primary;
    band.setAlphaF(0.3);
    QColor hover = white;
    hover.setAlphaF(0.12);

    // Header: the title (click to zoom out) and the two arrows.
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::Medium);
    p.setFont(titleFont);
    p.setPen(white);
    p.drawText(titleRect(), Qt::AlignVCenter | Qt::AlignLeft, title());
    QFont arrowFont = font();
    arrowFont.setPixelSize(20);
    p.setFont(arrowFont);
    p.setPen(canStep(-1) ? white : dim);
    p.drawText(previousRect(), Qt::AlignCenter, QStringLiteral("\u2039"));
    p.setPen(canStep(1) ? white : dim);
    p.drawText(nextRect(), Qt::AlignCenter, QStringLiteral("\u203A"));

    QFont cellFont = font();
    cellFont.setPixelSize(13);
    p.setFont(cellFont);
    const QRect grid = gridRect();

    // A centred circle with 4 pixels to spare on the shorter side, and never below 4 pixels: a 42
    // by 33 cell gets a diameter of 29.
    auto circleIn = [](const QRect &cell) {
        const int d = qMax(4, qMin(cell.width(), cell.height()) - 4);
        return QRect(cell.center().x() - d / 2 + 1, cell.center().y() - d / 2 + 1, d, d);
    };

    if (view_ == View::Month) {
        // Weekday names, Sunday first.
        QFont dayNames = cellFont;
        dayNames.setPixelSize(11);
        p.setFont(dayNames);
        p.setPen(white);
        for (int c = 0; c < 7; ++c) {
            const QRect cell = cellAt(0, c, 1, 7, headerHeight).adjusted(0, 0, 0, 0);
            const QRect r(cell.left(), headerHeight, cell.width(), weekdayHeight);
            // Qt's day 7 is Sunday, so column 0 asks for 7 and columns 1 to 6 for Monday to
            // Saturday.
            p.drawText(r, Qt::AlignCenter, english().dayName(c == 0 ? 7 : c, QLocale::ShortFormat));
        }
        p.setFont(cellFont);

        const QDate today = Clock::today();
        const bool range = mode_ == Mode::Range && start_.isValid() && end_.isValid();
        for (QDate d = display_; d.month() == display_.month(); d = d.addDays(1)) {
            const QRect cell = cellRect(d);
            const QRect circle = circleIn(cell);
            const bool isStart = start_.isValid() && d == start_;
            const bool isEnd = range && d == end_;
            // A band needs two different ends. On the first and last day it covers just the half
            // of the cell facing the range, so it does not stick out behind the end circles.
            if (range && d >= start_ && d <= end_ && start_ != end_) {
                // The band joins the start to the end.
                QRect strip(cell.left(), circle.top(), cell.width(), circle.height());
                if (isStart)
                    strip.setLeft(cell.center().x());
                if (isEnd)
                    strip.setRight(cell.center().x());
                p.fillRect(strip, band);
            }
            // The previous day left a pen set for its number; without this reset the filled
            // circles would get an outline.
            p.setPen(Qt::NoPen);
            if (isStart || isEnd) {
                p.setBrush(selection);
                p.drawEllipse(circle);
            } else if (cell.contains(hover_) && isSelectable(d)) {
                p.setBrush(hover);
                p.drawEllipse(circle);
            }
            if (d == today && !isStart && !isEnd) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(selection, 1));
                p.drawEllipse(circle);
            }
            // Drawn after the fills and one pixel larger, so the focus ring stays visible around a
            // selected day or today.
            if (d == cursor_ && hasFocus()) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(theme::focus, 2));
                p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
            }
            p.setPen(isSelectable(d) ? white : dim);
            p.drawText(cell, Qt::AlignCenter, QString::number(d.day()));
        }
        return;
    }

    if (view_ == View::Year) {
        for (int m = 0; m < 12; ++m) {
            const QRect cell = cellAt(m / 3, m % 3, 4, 3, grid.top());
            const QDate month(display_.year(), m + 1, 1);
            const QDate monthEnd = month.addMonths(1).addDays(-1);
            // The same overlap test as in mousePressEvent; the two must agree, or a month would
            // look enabled and not react, or the reverse.
            const bool enabled
                = !((first_.isValid() && monthEnd < first_) || (last_.isValid() && month > last_));
            if (enabled && cell.contains(hover_)) {
                p.setPen(Qt::NoPen);
                p.setBrush(hover);
                p.drawRoundedRect(cell.adjusted(6, 6, -6, -6), 12, 12);
            }
            p.setPen(enabled ? white : dim);
            p.drawText(cell, Qt::AlignCenter, english().monthName(m + 1, QLocale::ShortFormat));
        }
        return;
    }

    // Ten years in a grid of 4 by 3 leave the last two cells empty, for painting and for clicks
    // alike.
    const int start = decadeOf(display_.year());
    for (int i = 0; i < 10; ++i) {
        const QRect cell = cellAt(i / 3, i % 3, 4, 3, grid.top());
        const int year = start + i;
        const bool enabled = !(
            (first_.isValid() && year < first_.year()) || (last_.isValid() && year > last_.year()));
        if (enabled && cell.contains(hover_)) {
            p.setPen(Qt::NoPen);
            p.setBrush(hover);
            p.drawRoundedRect(cell.adjusted(6, 6, -6, -6), 12, 12);
        }
        p.setPen(enabled ? white : dim);
        p.drawText(cell, Qt::AlignCenter, QString::number(year));
    }
}

// ---- CustomDatetimebox ----------------------------------------------------------------------

namespace {

// The position is the range number handed to chooseQuickRange and compared with quickRange_, so
// the order has to match Today, Last7Days, LastMonth, Custom.
const char *const quickLabels[] = {"Today", "Last 7 Day", "Last Month", "Custom"};

QPushButton *quickRangeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCheckable(true);
    // QPushButtons in a dialog are auto-default otherwise, and Enter on a focused range would
    // press it instead of OK.
    button->setAutoDefault(false);
    // placePanel counts on this width for the button column.
    button->setFixedWidth(100);
    buttonlook::Look look = buttonlook::textOnly();
    look.padding = QStringLiteral("10px");
    look.rules = QStringLiteral("QPushButton:checked { background: rgba(36, 37, 46, 179);"
                                " border-color: rgba(36, 37, 46, 179); }");
    buttonlook::apply(button, look);
    return button;
}

QPushButton *actionButton(const QString &text, QWidget *parent)
{
    // Enter on the focused one presses it; elsewhere in the box it presses OK (the default).
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    buttonlook::Look look = buttonlook::textOnly(theme::primary);
    look.padding = QStringLiteral("8px 12px");
    look.declarations = QStringLiteral("font-weight: 600;");
    buttonlook::apply(button, look);
    return button;
}

} // namespace

CustomDatetimebox::CustomDatetimebox(
    SubmitCallback onSubmit, TextCallback onStart, TextCallback onEnd, QWidget *parent)
    : BarrierDialog(parent)
    , onSubmit_(std::move(onSubmit))
    , onStart_(std::move(onStart))
    , onEnd_(std::move(onEnd))
{
    setModal(true);
    QWidget *box = panel();

    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    column->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        quickButtons_[i] = quickRangeButton(QString::fromLatin1(quickLabels[i]), box);
        connect(quickButtons_[i], &QPushButton::clicked, this, [this, i] { chooseQuickRange(i); });
        column->addWidget(quickButtons_[i], 0, Qt::AlignHCenter);
        column->addStretch(1);
    }
    row->addLayout(column);

    auto *calendarBox = new QWidget(box);
    calendarBox->setObjectName(QStringLiteral("calendarBox"));
    auto *calendarColumn = new QVBoxLayout(calendarBox);
    calendarColumn->setContentsMargins(0, 0, 0, 0);
    calendarColumn->setSpacing(0);
    calendar_ = new RangeCalendar(calendarBox);
    // Today is the last selectable date, so the calendar cannot choose or step into the future.
    calendar_->setDateRange(firstSelectableDate(), Clock::today());
    connect(calendar_, &RangeCalendar::selectionChanged, this, &CustomDatetimebox::calendarChanged);
    calendarColumn->addWidget(calendar_, 1);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 8, 6);
    actions->addStretch(1);
    ok_ = actionButton(QStringLiteral("OK"), calendarBox);
    ok_->setDefault(true);
    cancel_ = actionButton(QStringLiteral("CANCEL"), calendarBox);
    actions->addWidget(cancel_);
    actions->addWidget(ok_);
    calendarColumn->addLayout(actions);
    row->addWidget(calendarBox, 1);

    // The dialog sees the key presses of these buttons first, which is how eventFilter turns arrow
    // keys into a change of range.
    for (QPushButton *quick : quickButtons_)
        quick->installEventFilter(this);
    // The main button right after the calendar, as in the pickers.
    const QList<QWidget *> chain {quickButtons_[0], quickButtons_[1], quickButtons_[2],
        quickButtons_[3], calendar_, ok_, cancel_};
    // setTabOrder puts its second widget after its first, so the pairs have to be linked from
    // front to back.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Callbacks may be empty and are tested before each call. The handler passes on whatever
        // the calendar holds, including an empty value.
        if (onSubmit_)
            onSubmit_(calendar_->value());
    });

    rebuild();
    // "Today" starts as the one-date calendar with today selected.
    calendar_->setMode(RangeCalendar::Mode::Single);
    // Comes after setMode, which would clear it. The start callback is not called for this
    // preselection, only when a range is chosen later.
    calendar_->setSelectedDate(Clock::today());
    calendar_->setDisplayDate(Clock::today());
    calendar_->setBackground(theme::card);
    // The keys start on the chosen range (the dialog would give them to OK, its default).
    quickButtons_[quickRange_]->setFocus();
    placeOverWindow();
}

// 10 May 2024 becomes "2024-05-10 00:00:00.000". The quick ranges report this form, while dates
// clicked under "Custom" are reported without a time.
QString CustomDatetimebox::midnightText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

// Accepts months and days outside their usual range and carries them over. Month 0 of 2024 has
// index -1, a year shift of -1 and so becomes December 2023. Day -4 of May 2024 is 1 May minus 5
// days, 26 April. Day 31 of February 2024 runs on to 2 March.
QDate CustomDatetimebox::rolledDate(int year, int month, int day)
{
    const int monthIndex = month - 1;
    const int yearShift = floorDiv(monthIndex, 12);
    const int normalisedMonth = monthIndex - yearShift * 12 + 1;
    return QDate(year + yearShift, normalisedMonth, 1).addDays(day - 1);
}

// Runs for clicks and for arrow keys. The texts are stored and the callbacks called before the
// calendar changes, and this also happens when the same range is chosen again. "Custom" reports
// nothing here; its texts come from calendarChanged.
void CustomDatetimebox::chooseQuickRange(int range)
{
    const QDate today = Clock::today();
    const int previous = quickRange_;
    quickRange_ = range;
    switch (range) {
    case Today:
        pickedStart_ = midnightText(today);
        if (onStart_)
            onStart_(*pickedStart_);
        break;
    case Last7Days:
        // On 3 May 2024 this asks for day -4 of May and gets 26 April; rolledDate handles the
        // month change.
        pickedStart_ = midnightText(rolledDate(today.year(), today.month(), today.day() - 7));
        pickedEnd_ = midnightText(today);
        if (onStart_)
            onStart_(*pickedStart_);
        if (onEnd_)
            onEnd_(*pickedEnd_);
        break;
    case LastMonth:
        // The range is kept because the calendar gets the same two dates further down. In January
        // the month passed is 0, which rolls to December of the year before.
        pickerController_ = {rolledDate(today.year(), today.month() - 1, today.day()), today};
        pickedStart_ = midnightText(pickerController_.start);
        pickedEnd_ = midnightText(today);
        if (onStart_)
            onStart_(*pickedStart_);
        if (onEnd_)
            onEnd_(*pickedEnd_);
        break;
    case Custom:
        break;
    }

    // The calendar shows the view of the chosen range; "Last Month" always hands over its range.
    if (range != previous || range == LastMonth) {
        switch (range) {
        case Today:
            calendar_->setMode(RangeCalendar::Mode::Single);
            calendar_->setSelectedDate(today);
            calendar_->setDisplayDate(today);
            break;
        case Last7Days:
            calendar_->setMode(RangeCalendar::Mode::Range);
            calendar_->setSelectedRange(
                rolledDate(today.year(), today.month(), today.day() - 7), today);
            calendar_->setDisplayDate(today);
            break;
        case LastMonth:
            calendar_->setMode(RangeCalendar::Mode::Range);
            calendar_->setSelectedRange(pickerController_.start, pickerController_.end);
            calendar_->setDisplayDate(pickerController_.end);
            break;
        case Custom:
            // Starts with no selection, since setMode clears it. Choosing "Custom" again while it
            // is active skips this block, so dates already clicked survive.
            calendar_->setMode(RangeCalendar::Mode::Range);
            calendar_->setDisplayDate(today);
            break;
        }
        // Only the one-date view has its own fill; the invalid colour switches it off for the
        // range views.
        calendar_->setBackground(range == Today ? theme::card : QColor());
    }
    rebuild();
}

// Runs after every accepted day click. After the first click the end is still invalid and the
// start stands in for it, so both callbacks get the same date; the second click reports the
// finished, ordered range.
void CustomDatetimebox::calendarChanged()
{
    // Only the "Custom" view reports what is clicked; the others keep their buttons' texts.
    if (quickRange_ != Custom || calendar_->mode() != RangeCalendar::Mode::Range)
        return;
    const QDate start = calendar_->selectionStart();
    if (!start.isValid())
        return;
    const QDate end = calendar_->selectionEnd().isValid() ? calendar_->selectionEnd() : start;
    pickedStart_ = start.toString(QStringLiteral("yyyy-MM-dd"));
    pickedEnd_ = end.toString(QStringLiteral("yyyy-MM-dd"));
    if (onStart_)
        onStart_(*pickedStart_);
    if (onEnd_)
        onEnd_(*pickedEnd_);
    rebuild();
}

// Brings the four buttons in line with quickRange_, which is also used as an index and must stay
// within 0 to 3.
void CustomDatetimebox::rebuild()
{
    // Only the chosen range is marked. The buttons take the focus from Tab only, so a click on
    // another range left the ring on the range chosen before (the focus opens on "Today"): the
    // focus follows the choice while it is among the ranges, and only the chosen one is a stop.
    QWidget *focus = focusWidget();
    bool focusAmongThem = false;
    for (int i = 0; i < 4; ++i) {
        // A click toggles a checkable button, so clicking the chosen range would unmark it;
        // setting the state here marks it again. setChecked does not emit clicked, so this does
        // not lead back into chooseQuickRange.
        quickButtons_[i]->setChecked(i == quickRange_);
        quickButtons_[i]->setFocusPolicy(i == quickRange_ ? Qt::TabFocus : Qt::NoFocus);
        focusAmongThem = focusAmongThem || focus == quickButtons_[i];
    }
    if (focusAmongThem)
        quickButtons_[quickRange_]->setFocus(Qt::TabFocusReason);
}

// Up and Left choose the previous range, Down and Right the next. From "Last Month" (2), Down
// gives 3, "Custom". The focus moves along through rebuild.
bool CustomDatetimebox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == quickButtons_[quickRange_]) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1
            : key == Qt::Key_Down || key == Qt::Key_Right         ? 1
                                                                  : 0;
        if (step != 0) {
            const int next = quickRange_ + step;
            if (next >= Today && next <= Custom)
                chooseQuickRange(next);
            // The arrow is used up at both ends of the list too; passed on, the button would
            // handle it itself and could move the focus away without changing the range.
            return true;
        }
    }
    return BarrierDialog::eventFilter(watched, event);
}

// Centres the panel and sizes it as a share of the area, but never too small for its contents. An
// area of 1920 by 1080 gives a calendar of 576 and a panel of 768 by 486 at (576, 297).
QRect CustomDatetimebox::placePanel(const QSize &area)
{
    const int calendarWidth = qRound(area.width() * 0.3);
    const int height = qRound(area.height() * 0.45);
    // The fixed button width plus the column's left and right margins of 8 each.
    const int columnWidth = 100 + 16;
    // In narrow areas the column decides: at a width of 1000 the share is 400, but the calendar
    // and buttons need 300 + 116 = 416.
    const int width = qMax(qRound(area.width() * 0.4), calendarWidth + columnWidth);
    // The width is fixed on the box around the calendar, so the action buttons below it share it.
    // This happens before the panel's minimum height is read.
    calendar_->parentWidget()->setFixedWidth(calendarWidth);
    const int panelHeight = qMax(height, panel()->minimumSizeHint().height());
    return QRect(
        (area.width() - width) / 2, (area.height() - panelHeight) / 2, width, panelHeight);
}
