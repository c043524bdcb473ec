#include "ui/notifications.h"

#include "core/textform.h"
#include "ui/formfield.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int stackMargin = 16;
constexpr int stackSpacing = 8;
constexpr int floatingMaxWidth = 560;
// The most characters a notification shows: a few lines' worth. A reply's message of any length
// (a whole error page, a list of every refused field) then stands in a box of a few lines over
// the bottom of the page, never over all of it; the debug console keeps the reply whole.
constexpr qsizetype notificationMaxLength = 300;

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
};

// The column of notifications over the bottom of a window, oldest on top. It takes no clicks, so
// the page beneath stays usable where no notification stands. Where a notification at the bottom
// would cover a widget kept clear (a page's main button: a form's Save, scrolled to the end of a
// long form, stands at the bottom too) or the field being typed in (often the one just above
// Save: a payment's "Paid"), the column stands just above it instead, above each in turn until
// it covers none, and follows them while they move (the form scrolls, the focus goes on).
//
// It places its notifications itself: each is as wide as it may be (a floating one as wide as its
// text asks, up to its maximum width, centred; a plain one the whole width) and exactly as tall as
// its wrapped text at that width. A box layout would give an aligned notification the height of
// its text wrapped at the layout's whole width, so a narrower floating notification of several
// lines lost its first and last lines as soon as another one stood beside it.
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

    void attach(QWidget *host)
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
        place();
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
        const int inner = qMax(0, host->width() - 2 * stackMargin);
        QList<QRect> placed;
        int y = stackMargin;
        for (const Entry &e : std::as_const(entries_)) {
            if (e.widget->isHidden())
                continue;
            const int width = e.centred
                ? qMin(inner, e.widget->sizeHint().boundedTo(e.widget->maximumSize()).width())
                : inner;
            const int x = e.centred ? stackMargin + (inner - width) / 2 : stackMargin;
            const int height = heightAt(e.widget, width);
            placed.append(QRect(x, y, width, height));
            y += height + stackSpacing;
        }
        const int wanted = placed.isEmpty() ? 2 * stackMargin : y - stackSpacing + stackMargin;
        const auto covers = [&](int bottom, const QRect &widget) {
            const int offset = bottom - wanted; // where the column's own top would stand
            return std::any_of(placed.cbegin(), placed.cend(),
                [&](const QRect &r) { return r.translated(0, offset).intersects(widget); });
        };
        int bottom = host->height();
        if (!placed.isEmpty()) {
            // Above a widget kept clear only where the newest notification still fits there.
            const int least = placed.last().height() + 2 * stackMargin;
            const QList<QRect> clear = keptClearRects(host);
            for (bool lifted = true; lifted;) {
                lifted = false;
                for (const QRect &widget : clear) {
                    if (widget.top() < bottom && widget.top() >= least && covers(bottom, widget)) {
                        bottom = widget.top();
                        lifted = true;
                    }
                }
            }
        }
        // A column taller than the room it has keeps its newest notifications in view.
        const int height = qMin(wanted, bottom);
        const int shift = height - wanted;
        setGeometry(0, bottom - height, host->width(), height);
        qsizetype i = 0;
        for (const Entry &e : std::as_const(entries_)) {
            if (!e.widget->isHidden())
                e.widget->setGeometry(placed.at(i++).translated(0, shift));
        }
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
            if (type == QEvent::Resize || type == QEvent::LayoutRequest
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

    // Where the widgets kept clear stand in `host` (the part of each that its parents show),
    // watching each of them and their parents for a move or a change, so that the column
    // follows them.
    QList<QRect> keptClearRects(QWidget *host)
    {
        QList<QRect> rects;
        keptClear().removeAll(QPointer<QWidget>());
        QList<QPointer<QWidget>> widgets = keptClear();
        if (QWidget *field = fieldInFocus(host))
            widgets.append(field);
        for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
            if (!widget->isVisible() || !host->isAncestorOf(widget))
                continue;
            QRect shown;
            for (QWidget *w = widget; w != host; w = w->parentWidget()) {
                const QRect area(w->mapTo(host, QPoint()), w->size());
                shown = w == widget ? area : shown & area;
                w->installEventFilter(this);
            }
            if (!shown.isEmpty())
                rects.append(shown);
        }
        return rects;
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
    frame->setAttribute(Qt::WA_StyledBackground);
    const QString background = kind == Notifications::Kind::Floating ? QStringLiteral("#323645")
                                                                     : QStringLiteral("#323232");
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                             .arg(frame->objectName(), background)
                             .arg(kind == Notifications::Kind::Floating ? 6 : 0));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(16, 14, 16, 14);
    auto *label = new NotificationText(text);
    label->setObjectName(QStringLiteral("notificationText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    label->setPalette(palette);
    layout->addWidget(label);
    if (kind == Notifications::Kind::Floating)
        frame->setMaximumWidth(floatingMaxWidth);
    return frame;
}

void show(Notifications::Kind kind, const QString &message)
{
    const QString text = screenText(message, notificationMaxLength);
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
    QTimer::singleShot(Notifications::durationMs, notification, [notification] {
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
    });
}

} // namespace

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
    // Out of the box before it goes, so the notifications on screen outlive it.
    if (c.stack && qApp && (c.stack->parentWidget() == cover || cover->isAncestorOf(c.stack)))
        c.stack->attach(coverOf(findHost()));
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
