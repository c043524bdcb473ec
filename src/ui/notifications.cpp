#include "ui/notifications.h"

#include "core/textform.h"
#include "ui/barrierdialog.h"
#include "ui/cutline.h"
#include "ui/form.h"
#include "ui/formfield.h"
#include "ui/framebase.h"
#include "ui/plaintooltip.h"
#include "ui/slotview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

constexpr int stackMargin = 16;
constexpr int stackSpacing = 8;
constexpr int floatingMaxWidth = 560;
// The most lines of a notification counted when it may be given fewer (its 300 characters take
// fewer at the narrowest page).
constexpr int maxLines = 20;
// The least room between a notification and an input it stands beside.
constexpr int clearGap = 6;

// The look of a notification, which no input of the program has: a light box with an outline of
// its own over the dark pages. Every field's box, drop-down and table is dark (#323645) without
// an outline; a notice of that colour standing in a form read as a field's value.
const QColor noticeFill {0xEC, 0xEE, 0xF3};
const QColor noticeOutline {0x6E, 0x78, 0x8F};
const QColor noticeInk {0x1B, 0x1D, 0x26};

// The windows notifications stand over from `host`: the host, and where it is a box over a
// window, the windows under it down to the main one (defined with the boxes, below).
QList<QWidget *> noticeLayers(QWidget *host);

// The widgets no notification may stand over (Notifications::keepClear).
QList<QPointer<QWidget>> &keptClear()
{
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

// The text of a notification. Its size hint is the text on one line (its longest line), so a
// notification is as wide as its text up to its maximum width, and wraps only there. (QLabel's
// own hint for a wrapping text of a few words is a quarter of eighty characters' width: "Parking
// Updated Successfully" stood on two lines in a box 132 pixels wide.)
//
// Where the column finds no place for a notice of several lines (the page full of fields), it may
// show fewer of them (setLineBound): the lines that fit, the last one ending in "…" where the text
// ends as it is read, and the whole text in the program's plain tooltip on a hover. Its text()
// stays the whole text.
class NotificationText : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        const int width
            = fontMetrics().size(0, text()).width() + m.left() + m.right() + 2 * margin();
        return {width, heightForWidth(width)};
    }

    // The height the label takes at `width` showing at most `lines` lines (0: all of them).
    int heightFor(int width, int lines) const
    {
        const int whole = QLabel::heightForWidth(width);
        return lines > 0 ? qMin(whole, linesHeight(width, lines)) : whole;
    }

    // How many lines the whole text takes at `width` (at most `most`).
    int lineCount(int width, int most) const
    {
        const int whole = QLabel::heightForWidth(width);
        int lines = 1;
        while (lines < most && linesHeight(width, lines) < whole)
            ++lines;
        return lines;
    }

    // Shows at most `lines` lines from now on (0: all of them).
    void setLineBound(int lines)
    {
        if (lines != bound_) {
            bound_ = lines;
            update();
        }
    }

    // Whether it shows fewer lines than its text takes.
    bool isCut() const
    {
        return bound_ > 0 && heightFor(width(), 0) > linesHeight(width(), bound_);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QLabel::event(event);
        if (!isCut()) {
            event->ignore();
            return true;
        }
        plaintooltip::show(static_cast<QHelpEvent *>(event)->globalPos(), text());
        return true;
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!isCut()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect area = textArea(width());
        painter.drawText(area,
            int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft)) | Qt::AlignTop
                | Qt::TextWordWrap | cutline::directionFlag(text()),
            cutLines(area.width(), bound_));
    }

private:
    // Where the text stands in the label at `width`: inside its contents margins and margin.
    QRect textArea(int width) const
    {
        const QMargins m = contentsMargins();
        return QRect(m.left() + margin(), m.top() + margin(),
            qMax(0, width - m.left() - m.right() - 2 * margin()),
            qMax(0, height() - m.top() - m.bottom() - 2 * margin()));
    }

    // The height of `lines` lines at `width`, measured as QLabel measures its text.
    int linesHeight(int width, int lines) const
    {
        const QMargins m = contentsMargins();
        const QString sample = QStringList(lines, QStringLiteral("X")).join(QLatin1Char('\n'));
        const QRect text = fontMetrics().boundingRect(
            QRect(0, 0, textArea(width).width(), 1 << 20), Qt::TextWordWrap, sample);
        return text.height() + m.top() + m.bottom() + 2 * margin();
    }

    // The first `lines` lines of the text wrapped at `width`, one per line: the last takes the
    // rest of the text and ends in "…" (cutline::elided) where it is wider.
    QString cutLines(int width, int lines) const
    {
        QString whole = text();
        whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(whole, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(cutline::directionOf(whole));
        layout.setTextOption(option);
        QStringList shown;
        layout.beginLayout();
        while (shown.size() < lines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            QString words = whole.mid(
                line.textStart(), shown.size() + 1 < lines ? line.textLength() : whole.size());
            if (shown.size() + 1 < lines) {
                words.remove(QChar::LineSeparator);
                shown.append(words);
            } else {
                words.replace(QChar::LineSeparator, QLatin1Char(' '));
                shown.append(cutline::elided(words, fontMetrics(), width));
            }
        }
        layout.endLayout();
        return shown.join(QLatin1Char('\n'));
    }

    int bound_ = 0;
};

// The column of notifications over the bottom of the page on show, oldest on top. It takes no
// clicks, so the page beneath stays usable where no notification stands (while one shows cut
// short, its notifications take the pointer, for its tooltip; the rest of the column does not). It
// stands within the page's own area (the frame's slot that shows the page, below the window's title
// bar), never over the menu beside the page or the title bar's buttons. Where a notification at the
// bottom would cover an input of a form on show, a widget kept clear (a page's main button), the
// field being typed in or a control of the page (a button, the back arrow, a tab bar), the column
// stands where it covers none (clearSpot), and follows them while they move (the form scrolls,
// the focus goes on). Over a box that covers the window (a dialog) it stands in the box, over the
// page under it, clear of the box's inputs and the page's.
//
// It places its notifications itself: each is as wide as it may be (a floating one as wide as its
// text asks, up to its maximum width, centred on the page; a plain one the page's whole width, or
// as wide as its text where no band that wide is clear) and exactly as tall as its wrapped text at
// that width. A box layout would give an aligned notification the height of its text wrapped at
// the layout's whole width, so a narrower floating notification of several lines lost its first
// and last lines as soon as another one stood beside it.
class NotificationStack : public QWidget {
public:
    explicit NotificationStack(QWidget *host)
        : QWidget(host)
    {
        setObjectName(QStringLiteral("notificationStack"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        attach(host);
        // The field being typed in is kept clear too: the column moves when the focus does.
        connect(qApp, &QApplication::focusChanged, this, [this] {
            if (!entries_.isEmpty())
                placeSoon();
        });
    }

    // Moves the column into `host` and places it there: now, or (`placeNow` false) once the
    // current event is handled.
    void attach(QWidget *host, bool placeNow = true)
    {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        if (parentWidget() != host) {
            const bool shown = isVisibleTo(parentWidget());
            setParent(host);
            if (shown)
                show();
        }
        host->installEventFilter(this);
        if (placeNow)
            place();
        else
            placeSoon();
    }

    void add(QWidget *notification, bool centred)
    {
        notification->setParent(this);
        entries_.append({notification, centred});
        notification->show();
        place();
        show();
    }

    void place()
    {
        placePending_ = false;
        QWidget *host = parentWidget();
        if (!host)
            return;
        entries_.removeIf([](const Entry &e) { return e.widget.isNull(); });
        const QRect area = pageArea(host);
        // A plain notification spans the page; where no band that wide is clear lower down, it
        // stands as wide as its text, as a floating one does (New Order fills the page's height).
        const auto columnsOf = [&](int lines) {
            QList<Column> columns {layOut(area, false, lines)};
            if (columns.first().fullWidth)
                columns.append(layOut(area, true, lines));
            return columns;
        };
        QList<Column> columns = columnsOf(0);
        Column column = columns.first();
        std::optional<Spot> spot;
        int lines = 0; // the most lines a notification shows (0: all it takes)
        if (!column.placed.isEmpty()) {
            const Obstacles around = obstacles(host, area);
            // Clear of everything on show; else over a field's label or a gap between fields;
            // else over the edges of fields' boxes too, but never over the line of text in one,
            // which a notice there would seem to be.
            const auto clearAmong = [&](const QList<Column> &ways) {
                std::optional<Choice> clear;
                for (Covering may : {Covering::Nothing, Covering::Labels, Covering::BoxEdges}) {
                    if (!clear)
                        clear = clearSpot(area, ways, around, may);
                }
                return clear;
            };
            std::optional<Choice> clear = clearAmong(columns);
            // Where that finds no place and the column over the page would stand over a value
            // (the line of text in a field's box, another input, a control), a notification of
            // several lines (a refusal of 300 characters) shows fewer of them, as few as one:
            // the lines that fit, the last ending in "…", its whole text in its tooltip. It
            // stood over the page instead, and hid the values of the fields under it. (Over a
            // page with nothing to hide, a column taller than the page keeps its newest
            // notifications whole.)
            int most = 1;
            for (const Column &way : std::as_const(columns))
                most = qMax(most, way.lines);
            if (!clear && most > 1
                && !hidesAValue(area, column, coveringSpot(area, column, around.kept), around))
                most = 1;
            for (int fewer = most - 1; !clear && fewer >= 1; --fewer) {
                const QList<Column> cut = columnsOf(fewer);
                if ((clear = clearAmong(cut))) {
                    columns = cut;
                    lines = fewer;
                }
            }
            if (clear) {
                column = columns.at(clear->column);
                spot = clear->spot;
            } else {
                // Else over the page, as little of it as it can: a line each.
                if (most > 1) {
                    lines = 1;
                    column = columnsOf(lines).first();
                }
                spot = coveringSpot(area, column, around.kept);
            }
        }
        const int bottom = spot ? spot->bottom : area.bottom() + 1;
        const int dx = spot ? spot->dx : 0;
        // A column taller than the room it has keeps its newest notifications in view.
        const int height = qMax(0, qMin(column.wanted, bottom - area.top()));
        const int shift = height - column.wanted;
        setGeometry(0, bottom - height, host->width(), height);
        qsizetype i = 0;
        QRegion notices;
        bool cut = false;
        for (const Entry &e : std::as_const(entries_)) {
            if (e.widget->isHidden())
                continue;
            if (auto *text = e.widget->findChild<NotificationText *>())
                text->setLineBound(lines);
            e.widget->setGeometry(column.placed.at(i++).translated(dx, shift));
            notices += e.widget->geometry();
            if (auto *text = e.widget->findChild<NotificationText *>())
                cut = cut || text->isCut();
        }
        // A cut notification takes the pointer, so that a hover shows its tooltip; the rest of
        // the column still lets every click through to the page beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents, !cut);
        if (cut)
            setMask(notices);
        else
            clearMask();
        raise();
    }

    // Places the column again once the current event is handled (once however often asked).
    void placeSoon()
    {
        if (placePending_)
            return;
        placePending_ = true;
        QTimer::singleShot(0, this, [this] {
            if (placePending_)
                place();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == parentWidget()) {
            // (A box over a window is moved over it once it shows.)
            if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::LayoutRequest
                || type == QEvent::ChildAdded)
                placeSoon();
        } else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show
                       || type == QEvent::Hide)
            && !entries_.isEmpty()) {
            // A widget kept clear, or one of its parents, moved or changed.
            placeSoon();
        }
        return QWidget::eventFilter(watched, event);
    }

    bool event(QEvent *event) override
    {
        // A notification whose contents ask for another size (a font or style change).
        if (event->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(event);
    }

private:
    struct Entry {
        QPointer<QWidget> widget;
        bool centred = false;
    };

    // The notifications laid out one under the other, from the column's top (0), in the host's
    // columns: where each stands, how tall the column is with its margins, and whether a plain
    // one spans the page (it can then only move up and down).
    struct Column {
        QList<QRect> placed;
        int wanted = 0;
        bool fullWidth = false;
        int lines = 1; // the most lines one of them takes whole
    };

    // Where the column stands: its bottom edge in the host, and how far its centred notifications
    // are moved sideways from the page's centre line.
    struct Spot {
        int bottom = 0;
        int dx = 0;
    };

    // The shown notifications in `area`, centred on it; plain ones as wide as the area, or as
    // wide as their text when `narrowPlain`; each showing at most `lines` lines (0: all of them).
    Column layOut(const QRect &area, bool narrowPlain, int lines) const
    {
        Column column;
        const int inner = qMax(0, area.width() - 2 * stackMargin);
        int y = stackMargin;
        for (const Entry &e : std::as_const(entries_)) {
            if (e.widget->isHidden())
                continue;
            const bool spans = !e.centred && !narrowPlain;
            column.fullWidth = column.fullWidth || spans;
            const int width = spans
                ? inner
                : qMin(inner, e.widget->sizeHint().boundedTo(e.widget->maximumSize()).width());
            const int x = area.left() + stackMargin + (inner - width) / 2;
            const int whole = heightAt(e.widget, width);
            int height = whole;
            if (auto *text = e.widget->findChild<NotificationText *>()) {
                // What lies around the text in the notification, across and down.
                const QMargins frame = e.widget->contentsMargins()
                    + (e.widget->layout() ? e.widget->layout()->contentsMargins() : QMargins());
                const int textWidth = width - frame.left() - frame.right();
                column.lines = qMax(column.lines, text->lineCount(textWidth, maxLines));
                height = whole - text->heightFor(textWidth, 0) + text->heightFor(textWidth, lines);
            }
            column.placed.append(QRect(x, y, width, height));
            y += height + stackSpacing;
        }
        column.wanted = column.placed.isEmpty() ? 2 * stackMargin : y - stackSpacing + stackMargin;
        return column;
    }

    // The part of `host` the notifications stand in: the page on show (the innermost slot of
    // pages in the window), below the frame's title bar; the whole window where it has neither.
    // Over a box that covers a window (a dialog over its page) it is the page under the box:
    // a notice told while the box is open stands over the page, not over the menu beside it, and
    // keeps its place when the box closes.
    static QRect pageArea(QWidget *host)
    {
        QWidget *window = noticeLayers(host).last();
        QRect area = window->rect();
        SlotView *innermost = nullptr;
        for (SlotView *slot : window->findChildren<SlotView *>()) {
            if (slot->isVisible() && slot->window() == window
                && (!innermost || innermost->isAncestorOf(slot)))
                innermost = slot;
        }
        if (innermost)
            area &= QRect(innermost->mapTo(window, QPoint()), innermost->size());
        for (FrameBase *frame : window->findChildren<FrameBase *>()) {
            if (frame->isVisible() && frame->window() == window)
                area.setTop(qMax(
                    area.top(), frame->mapTo(window, QPoint()).y() + FrameBase::titleBarHeight));
        }
        return area.translated(offsetIn(window, host)) & host->rect();
    }

    // Where `layer`'s top left corner stands in `host` (a window under the box `host`).
    static QPoint offsetIn(QWidget *layer, QWidget *host)
    {
        return layer == host ? QPoint()
                             : layer->mapToGlobal(QPoint()) - host->mapToGlobal(QPoint());
    }

    // What a notification keeps clear of, in the host's coordinates, from the window it stands
    // over and any window under it (a box's page, so that nothing moves when the box closes).
    struct Obstacles {
        QList<QRect> kept; // the widgets kept clear and the field in focus
        QList<QRect> controls; // the buttons and tab bars of the page
        QList<QRect> inputs; // the forms' inputs that are not fields (a row's "Add", a table)
        QList<QRect> boxes; // the fields' boxes
        QList<QRect> texts; // the line of text in each field's box
        // The fields' labels and the lines under their boxes, a box's panel.
        QList<QRect> around;
    };

    // What a notification may stand over where nothing else is clear, least first.
    enum class Covering {
        Nothing,
        Labels, // a field's label, the line under its box, a gap between fields, a box's panel
        BoxEdges, // those, and a field's box but for its line of text
    };

    Obstacles obstacles(QWidget *host, const QRect &area)
    {
        Obstacles o;
        for (QWidget *layer : noticeLayers(host)) {
            const QPoint offset = offsetIn(layer, host);
            const auto add = [&offset](QList<QRect> &to, const QList<QRect> &rects) {
                for (const QRect &r : rects)
                    to.append(r.translated(offset));
            };
            add(o.kept, keptClearRects(layer));
            add(o.controls, controlRects(layer, area.translated(-offset)));
            Obstacles form;
            formInputRects(layer, form);
            add(o.inputs, form.inputs);
            add(o.boxes, form.boxes);
            add(o.texts, form.texts);
            add(o.around, form.around);
            if (auto *box = qobject_cast<BarrierDialog *>(layer)) {
                if (const QRect panel = shownIn(box->panel(), layer); !panel.isEmpty())
                    o.around.append(panel.translated(offset));
            }
        }
        return o;
    }

    // A clear place, and which of the ways to lay the column out (clearSpot) stands there.
    struct Choice {
        Spot spot;
        qsizetype column = 0;
    };

    // Where one of `columns` (the column laid out in its usual widths, then with its plain
    // notifications as wide as their text) covers no input of a form on show, no widget kept
    // clear, no field in focus and no control of the page, and nothing else of `around` than
    // `may` allows: at the bottom of the page where that is clear, else beside, below or above the
    // main button (or the field in focus), else just below a control (the tab bar), else (where
    // it may stand over labels) just below or above a field's box or its line of text, else at
    // the top of the page, over its title; the lowest such place, the column in its usual widths
    // before a narrower one, and of those the nearest to the page's centre line. A notification
    // once stood over the field above Save and jumped onto the next field when the focus moved
    // there; once driven to the top of the window it covered the window's own buttons, and
    // spanning the window at its bottom the menu's "Log Out". Now no input of the form and no
    // control is ever under it, whichever holds the focus, and it moves only when the form does.
    // Nothing when no such place is clear.
    std::optional<Choice> clearSpot(
        const QRect &area, const QList<Column> &columns, const Obstacles &around, Covering may)
    {
        QList<QRect> kept = around.kept;
        QList<QRect> controls = around.controls;
        // The boxes (or lines of text) a notification may stand just above or below.
        QList<QRect> edges = may == Covering::Nothing ? QList<QRect>()
            : may == Covering::Labels                 ? around.boxes
                                                      : around.texts;
        QList<QRect> blocked = kept + controls + around.inputs;
        blocked += may == Covering::BoxEdges ? around.texts : around.boxes;
        if (may == Covering::Nothing)
            blocked += around.around;
        for (QList<QRect> *rects : {&kept, &controls, &edges, &blocked}) {
            for (QRect &r : *rects)
                r.adjust(-clearGap, -clearGap, clearGap, clearGap);
        }
        const auto covers = [&](const Column &column, int bottom, int dx) {
            const int offset = bottom - column.wanted; // where the column's own top would stand
            return std::any_of(column.placed.cbegin(), column.placed.cend(), [&](const QRect &r) {
                const QRect at = r.translated(dx, offset);
                return std::any_of(blocked.cbegin(), blocked.cend(),
                    [&at](const QRect &widget) { return at.intersects(widget); });
            });
        };

        // The column's bottom: the page's, then in line with, just below or just above each
        // widget kept clear, then just below each control, then just below or above each box or
        // line of text it may stand beside, then at the page's top; lowest first. (At the top, the
        // first notification stands as far from the page's edge as from an input.)
        const int lowest = area.bottom() + 1;
        QList<QPair<int, qsizetype>> places; // (bottom, column)
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const int wanted = columns.at(c).wanted;
            const int highest = area.top() + clearGap - stackMargin + wanted;
            QList<int> bottoms {lowest, highest};
            for (const QRect &widget : std::as_const(kept)) {
                bottoms << widget.bottom() + 1 + stackMargin
                        << widget.bottom() + 1 - stackMargin + wanted << widget.top() + stackMargin;
            }
            for (const QRect &control : std::as_const(controls))
                bottoms << control.bottom() + 1 - stackMargin + wanted;
            for (const QRect &edge : std::as_const(edges))
                bottoms << edge.bottom() + 1 - stackMargin + wanted << edge.top() + stackMargin;
            for (int b : std::as_const(bottoms)) {
                if (b <= lowest && b >= highest)
                    places.append({b, c});
            }
        }
        std::sort(places.begin(), places.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        places.erase(std::unique(places.begin(), places.end()), places.end());

        // Sideways shifts that put a column just beside an input within the page (not over the
        // menu beside it), the smallest first; a plain notification that spans the page moves
        // only up.
        QList<QList<int>> shifts;
        for (const Column &column : columns) {
            QList<int> &ways = shifts.emplace_back(QList<int> {0});
            if (column.fullWidth)
                continue;
            int left = column.placed.first().left();
            int right = column.placed.first().right();
            for (const QRect &r : column.placed) {
                left = qMin(left, r.left());
                right = qMax(right, r.right());
            }
            const int leastShift = area.left() + stackMargin - left;
            const int mostShift = area.right() - stackMargin - right;
            for (const QRect &widget : std::as_const(blocked)) {
                for (int dx : {widget.left() - 1 - right, widget.right() + 1 - left}) {
                    if (dx >= leastShift && dx <= mostShift)
                        ways << dx;
                }
            }
            std::sort(ways.begin(), ways.end(),
                [](int a, int b) { return qAbs(a) != qAbs(b) ? qAbs(a) < qAbs(b) : a < b; });
            ways.erase(std::unique(ways.begin(), ways.end()), ways.end());
        }
        for (const auto &[bottom, c] : std::as_const(places)) {
            for (int dx : shifts.at(c)) {
                if (!covers(columns.at(c), bottom, dx))
                    return Choice {{bottom, dx}, c};
            }
        }
        return std::nullopt;
    }

    // Where the column stands when nothing is clear: over the page, above the widgets kept clear
    // and the field in focus where the newest notification still fits there, else at the page's
    // bottom.
    static Spot coveringSpot(const QRect &area, const Column &column, const QList<QRect> &kept)
    {
        const auto covers = [&](int bottom, const QRect &widget) {
            const int offset = bottom - column.wanted;
            return std::any_of(column.placed.cbegin(), column.placed.cend(),
                [&](const QRect &r) { return r.translated(0, offset).intersects(widget); });
        };
        int bottom = area.bottom() + 1;
        const int least = area.top() + column.placed.last().height() + 2 * stackMargin;
        for (bool lifted = true; lifted;) {
            lifted = false;
            for (const QRect &widget : kept) {
                if (widget.top() < bottom && widget.top() >= least && covers(bottom, widget)) {
                    bottom = widget.top();
                    lifted = true;
                }
            }
        }
        return {bottom, 0};
    }

    // Whether `column`, standing at `spot` over the page in `area` (its top cut off where it is
    // taller than the room above its bottom), stands over a value or a control of `around`: the
    // line of text in a field's box, another input of a form, a control, a widget kept clear.
    static bool hidesAValue(
        const QRect &area, const Column &column, const Spot &spot, const Obstacles &around)
    {
        const QRect shown(area.left(), qMax(area.top(), spot.bottom - column.wanted), area.width(),
            spot.bottom - qMax(area.top(), spot.bottom - column.wanted));
        const QList<QRect> values = around.kept + around.controls + around.inputs + around.texts;
        return std::any_of(column.placed.cbegin(), column.placed.cend(), [&](const QRect &r) {
            const QRect at = r.translated(spot.dx, spot.bottom - column.wanted) & shown;
            return std::any_of(values.cbegin(), values.cend(),
                [&at](const QRect &value) { return at.intersects(value); });
        });
    }

    // Where the widgets kept clear stand in `host` (the part of each that its parents show),
    // with the field being typed in.
    QList<QRect> keptClearRects(QWidget *host)
    {
        QList<QRect> rects;
        keptClear().removeAll(QPointer<QWidget>());
        QList<QPointer<QWidget>> widgets = keptClear();
        if (QWidget *field = fieldInFocus(host))
            widgets.append(field);
        for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
            if (const QRect shown = shownIn(widget, host); !shown.isEmpty())
                rects.append(shown);
        }
        return rects;
    }

    // Where the inputs of the forms on show in `host` stand, as far as they can be read: each
    // field's box and the line of text in it, its label and the line under its box, and each
    // other stop of Tab or table of a form (a row's "Add", "Choose File", a photo's close button,
    // an order's cart), into `form`. A part scrolled nearly out of view (its middle not shown, so
    // its text cannot be read) blocks nothing: a strip of a field's box under the page's title
    // once kept a notice from the top of the page, and the notice stood in the box of another
    // field instead, reading as its value.
    void formInputRects(QWidget *host, Obstacles &form)
    {
        QSet<QWidget *> seen;
        for (Form *f : host->findChildren<Form *>()) {
            if (!f->isVisible() || f->window() != host->window())
                continue;
            for (QWidget *w : f->findChildren<QWidget *>()) {
                if (seen.contains(w) || !w->isVisible() || w->window() != host->window())
                    continue;
                seen.insert(w);
                if (qobject_cast<FormField *>(w)) {
                    for (QWidget *part : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                        const QRect shown = readableIn(part, host);
                        if (shown.isEmpty())
                            continue;
                        if (qobject_cast<QLabel *>(part)) {
                            form.around.append(shown);
                        } else {
                            form.boxes.append(shown);
                            form.texts.append(textLineIn(part, host) & shown);
                        }
                    }
                    continue;
                }
                const bool table = qobject_cast<QAbstractItemView *>(w);
                if ((!table && (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
                    || withinField(w, f))
                    continue;
                // A table's rows are read one by one: any part of it on show counts.
                if (const QRect shown = table ? shownIn(w, host) : readableIn(w, host);
                    !shown.isEmpty())
                    form.inputs.append(shown);
            }
        }
    }

    // Where the text of a field's box stands in `host`: a line of its font through the middle of
    // what the box holds (inside its margins), with a little room; all it holds where it holds a
    // text of several lines.
    static QRect textLineIn(QWidget *box, QWidget *host)
    {
        QRect content = box->layout() ? box->layout()->contentsRect() : box->rect();
        content.translate(box->mapTo(host, QPoint()));
        if (box->findChild<QTextEdit *>() || box->findChild<QPlainTextEdit *>())
            return content;
        const int half = box->fontMetrics().height() / 2 + 2;
        const int middle = content.center().y();
        return QRect(content.left(), middle - half, content.width(), 2 * half + 1);
    }

    // The part of `widget` shown in `host` (shownIn) where its middle line shows, so that its
    // text can be read; empty where it is scrolled nearly out of view.
    QRect readableIn(QWidget *widget, QWidget *host)
    {
        const QRect shown = shownIn(widget, host);
        const int middle = widget->mapTo(host, QPoint(0, widget->height() / 2)).y();
        return shown.top() <= middle && shown.bottom() >= middle ? shown : QRect();
    }

    // Where the controls of the page in `area` stand, whether or not a form holds them: every
    // button (the back arrow of its title bar, a list's "New", a tab set's own buttons) and the
    // tabs of every tab bar (not the rest of a bar stretched across the page). (The window's own
    // buttons and the menu's rows lie outside the page's area.)
    QList<QRect> controlRects(QWidget *host, const QRect &area)
    {
        QList<QRect> rects;
        for (QWidget *w : host->findChildren<QWidget *>()) {
            auto *tabs = qobject_cast<QTabBar *>(w);
            if (!tabs && !qobject_cast<QAbstractButton *>(w))
                continue;
            if (!w->isVisible() || w->window() != host->window() || isAncestorOf(w)
                || !QRect(w->mapTo(host, QPoint()), w->size()).intersects(area))
                continue;
            QRect shown = shownIn(w, host);
            if (tabs && !shown.isEmpty()) {
                QRect used;
                for (int i = 0; i < tabs->count(); ++i)
                    used |= tabs->tabRect(i);
                shown &= used.translated(w->mapTo(host, QPoint()));
            }
            if (!shown.isEmpty())
                rects.append(shown);
        }
        return rects;
    }

    static bool withinField(QWidget *w, QWidget *form)
    {
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
            if (qobject_cast<FormField *>(p))
                return true;
        }
        return false;
    }

    // The part of `widget` that its parents show in `host`, watching it and its parents for a
    // move or a change, so that the column follows it; empty when it is not shown there.
    QRect shownIn(QWidget *widget, QWidget *host)
    {
        if (!widget->isVisible() || !host->isAncestorOf(widget))
            return {};
        QRect shown;
        for (QWidget *w = widget; w != host; w = w->parentWidget()) {
            const QRect area(w->mapTo(host, QPoint()), w->size());
            shown = w == widget ? area : shown & area;
            w->installEventFilter(this);
        }
        return shown;
    }

    // The field being typed in, which a notice must not cover either: the labelled field around
    // the focused input (its label and its box), or the focused input itself. Null when the focus
    // is elsewhere (a button, a list) or outside `host`.
    static QWidget *fieldInFocus(QWidget *host)
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !host->isAncestorOf(focus))
            return nullptr;
        for (QWidget *w = focus; w && w != host; w = w->parentWidget()) {
            if (qobject_cast<FormField *>(w))
                return w;
        }
        if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus)
            || qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus))
            return focus;
        return nullptr;
    }

    // The height `widget` needs at `width`: its wrapped text's, when its height follows its width.
    static int heightAt(QWidget *widget, int width)
    {
        const int forWidth = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
        const int height = forWidth >= 0 ? forWidth : widget->sizeHint().height();
        return qBound(widget->minimumHeight(), height, widget->maximumHeight());
    }

    QList<Entry> entries_;
    bool placePending_ = false;
};

struct Center {
    QPointer<QWidget> host;
    QList<QPointer<QWidget>> covers; // boxes over a whole window, in the order they opened
    QPointer<QWidget> ownWindow; // when the program has no window to stand over
    QPointer<NotificationStack> stack;
    QList<Notifications::Entry> history;
    QList<QPointer<QWidget>> visible;
};

Center &center()
{
    static Center c;
    return c;
}

// A window notifications may stand over: a visible main window, not a dialog, menu or tooltip
// (a notification put into a dialog would go with it).
bool canHost(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && w != center().ownWindow && !qobject_cast<const QDialog *>(w)
        && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Tool && type != Qt::SplashScreen;
}

QWidget *findHost()
{
    Center &c = center();
    if (c.host)
        return c.host;
    if (QWidget *active = QApplication::activeWindow(); active && canHost(active))
        return active;
    if (QWidget *active = QApplication::activeWindow();
        active && active->parentWidget() && canHost(active->parentWidget()->window()))
        return active->parentWidget()->window(); // the window under an open dialog
    // Where the stack already stands, if that window is still up.
    if (c.stack && c.stack->parentWidget() && canHost(c.stack->parentWidget()))
        return c.stack->parentWidget();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (canHost(w))
            return w;
    }
    if (!c.ownWindow) {
        auto *window
            = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(floatingMaxWidth + 2 * stackMargin, 200);
        c.ownWindow = window;
    }
    c.ownWindow->show();
    return c.ownWindow;
}

// The topmost open box that covers `window`, directly or over another such box; else `window`.
QWidget *coverOf(QWidget *window)
{
    Center &c = center();
    c.covers.removeAll(QPointer<QWidget>());
    for (qsizetype i = c.covers.size() - 1; i >= 0; --i) {
        QWidget *cover = c.covers.at(i);
        if (!cover->isVisible())
            continue;
        // Follow the owners down to a window that is no cover: it must be `window`.
        QWidget *owner = cover;
        while (owner && (owner == cover || c.covers.contains(owner)))
            owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
        if (owner == window)
            return cover;
    }
    return window;
}

QList<QWidget *> noticeLayers(QWidget *host)
{
    Center &c = center();
    QList<QWidget *> layers {host};
    for (QWidget *w = host; c.covers.contains(w);) {
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (!w || layers.contains(w))
            break;
        layers.append(w);
    }
    return layers;
}

NotificationStack *stackFor(QWidget *host)
{
    Center &c = center();
    if (!c.stack)
        c.stack = new NotificationStack(host);
    else if (c.stack->parentWidget() != host)
        c.stack->attach(host);
    return c.stack;
}

QWidget *makeNotification(Notifications::Kind kind, const QString &text)
{
    auto *frame = new QFrame;
    frame->setObjectName(kind == Notifications::Kind::Floating
            ? QStringLiteral("floatingNotification")
            : QStringLiteral("plainNotification"));
    applyNoticeLook(frame, kind == Notifications::Kind::Floating ? 6 : 0);
    auto *layout = new QHBoxLayout(frame);
    // (The outline takes a pixel of the padding, so a notice keeps its size.)
    layout->setContentsMargins(15, 13, 15, 13);
    auto *label = new NotificationText(text);
    label->setObjectName(QStringLiteral("notificationText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, noticeInk);
    label->setPalette(palette);
    layout->addWidget(label);
    if (kind == Notifications::Kind::Floating)
        frame->setMaximumWidth(floatingMaxWidth);
    return frame;
}

// Takes `notification` off the screen once its time is up: at once, or once the pointer has
// left it where it rests there (only a cut one takes the pointer), so that its tooltip can be read
// to its end.
void expire(QWidget *notification)
{
    if (notification->underMouse()) {
        QTimer::singleShot(500, notification, [notification] { expire(notification); });
        return;
    }
    Center &c = center();
    c.visible.removeAll(QPointer<QWidget>(notification));
    notification->hide();
    notification->deleteLater();
    if (c.stack)
        QTimer::singleShot(0, c.stack, [] {
            if (center().stack)
                center().stack->place();
        });
    if (c.ownWindow && c.visible.isEmpty())
        c.ownWindow->close();
}

void show(Notifications::Kind kind, const QString &message)
{
    const QString text = screenText(message, Notifications::maxLength);
    Center &c = center();
    c.history.append({kind, text});
    c.visible.removeAll(QPointer<QWidget>());
    if (!qApp)
        return;
    QWidget *host = coverOf(findHost());
    NotificationStack *stack = stackFor(host);
    QWidget *notification = makeNotification(kind, text);
    stack->add(notification, kind == Notifications::Kind::Floating);
    c.visible.append(notification);
    QTimer::singleShot(
        Notifications::durationMs, notification, [notification] { expire(notification); });
}

} // namespace

void applyNoticeLook(QWidget *box, int radius)
{
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; "
                                      "border-radius: %4px; color: %5; }")
                           .arg(box->objectName(), noticeFill.name(), noticeOutline.name())
                           .arg(radius)
                           .arg(noticeInk.name()));
}

void showFloatingNotification(const QString &text)
{
    show(Notifications::Kind::Floating, text);
}

void showPlainNotification(const QString &text)
{
    show(Notifications::Kind::Plain, text);
}

void Notifications::setHost(QWidget *window)
{
    Center &c = center();
    c.host = window;
    if (window && c.stack)
        c.stack->attach(coverOf(window));
}

void Notifications::keepClear(QWidget *widget)
{
    // The list holds the widgets that live (pages come and go all day), each once.
    keptClear().removeAll(QPointer<QWidget>());
    if (widget && !keptClear().contains(widget))
        keptClear().append(widget);
}

void Notifications::coverOpened(QWidget *cover)
{
    Center &c = center();
    c.covers.removeAll(QPointer<QWidget>(cover));
    c.covers.append(cover);
    if (c.stack && qApp)
        c.stack->attach(coverOf(findHost()));
}

void Notifications::coverClosed(QWidget *cover)
{
    Center &c = center();
    c.covers.removeAll(QPointer<QWidget>(cover));
    c.covers.removeAll(QPointer<QWidget>());
    // Out of the box before it goes, so the notifications on screen outlive it. Placed once the
    // current event is handled: a box that goes with the page under it (the frame replaced while
    // the date range box is open) goes while that page's children are being taken apart, and the
    // window cannot be walked for its forms then.
    if (c.stack && qApp && (c.stack->parentWidget() == cover || cover->isAncestorOf(c.stack)))
        c.stack->attach(coverOf(findHost()), false);
}

QList<Notifications::Entry> Notifications::history()
{
    return center().history;
}

QStringList Notifications::texts()
{
    QStringList result;
    for (const Entry &entry : center().history)
        result.append(entry.text);
    return result;
}

void Notifications::clearHistory()
{
    center().history.clear();
}

int Notifications::visibleCount()
{
    int count = 0;
    for (const QPointer<QWidget> &w : center().visible) {
        if (w)
            ++count;
    }
    return count;
}
