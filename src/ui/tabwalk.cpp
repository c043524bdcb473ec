#include "ui/tabwalk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace tabwalk {

namespace {

const char *const holderMark = "tabwalk-holder";

bool isStop(const QWidget *w);

// Whether a widget inside `w` is a stop.
bool holdsStops(const QWidget *w)
{
    for (const QObject *o : w->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        if (child && !child->isWindow() && !child->isHidden()
            && (isStop(child) || holdsStops(child)))
            return true;
    }
    return false;
}

bool isStop(const QWidget *w)
{
    if (!w->isEnabled() || w->focusProxy() || !w->isVisible() || w->size().isEmpty())
        return false;
    if (w->property(holderMark).toBool())
        return w->hasFocus() || !holdsStops(w);
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    // A scroll area around widgets draws no focus; the widgets in it are the stops.
    if (auto *area = qobject_cast<const QScrollArea *>(w); area && area->widget())
        return false;
    return true;
}

// The shown children of `parent` in reading order: line by line from the top, a line being the
// children that start above the middle of its first one, and in a line from the left (from the
// right in a right-to-left part).
QList<QWidget *> readingOrder(const QWidget *parent)
{
    QList<QWidget *> children;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->isHidden())
            children.append(w);
    }
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().top() < b->geometry().top();
    });
    const bool rightToLeft = parent->layoutDirection() == Qt::RightToLeft;
    for (qsizetype first = 0; first < children.size();) {
        const int middle = children.at(first)->geometry().center().y();
        qsizetype end = first + 1;
        while (end < children.size() && children.at(end)->geometry().top() < middle)
            ++end;
        std::stable_sort(children.begin() + first, children.begin() + end,
            [rightToLeft](const QWidget *a, const QWidget *b) {
                return rightToLeft ? a->geometry().right() > b->geometry().right()
                                   : a->geometry().left() < b->geometry().left();
            });
        first = end;
    }
    return children;
}

void collect(QWidget *w, QList<QWidget *> &out)
{
    out.append(w);
    for (QWidget *child : readingOrder(w))
        collect(child, out);
}

// Every shown widget of `root`'s tree in reading order.
QList<QWidget *> walk(QWidget *root)
{
    QList<QWidget *> all;
    if (root && root->isVisible())
        collect(root, all);
    return all;
}

bool isMultiLine(const QWidget *w)
{
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return false;
}

// The rule for the whole program: a Tab or Shift+Tab that moves the focus away from the widget
// that had it moves it to the next stop in reading order.
class ReadingOrderTab : public QObject {
public:
    explicit ReadingOrderTab(QApplication *app)
        : QObject(app)
    {
        connect(app, &QApplication::focusChanged, this, &ReadingOrderTab::focusMoved);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        QWidget *focus = QApplication::focusWidget();
        // The focused widget's own key (not the key its window hands on, nor the parents').
        if (watched != focus)
            return false;
        const bool forward
            = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        // A multi-line field would keep Tab as a character for good: Tab leaves it, as any field.
        if (isMultiLine(focus)) {
            if (QWidget *to = next(focus, forward))
                moveTo(to, forward);
            return true;
        }
        from_ = focus;
        forward_ = forward;
        // Qt moves the focus while the key is delivered, or not at all.
        const quint64 press = ++press_;
        QTimer::singleShot(0, this, [this, press] {
            if (press == press_)
                from_.clear();
        });
        return false;
    }

private:
    void focusMoved(QWidget *old, QWidget *now)
    {
        if (!from_ || old != from_ || !now || now == old)
            return;
        QWidget *from = from_;
        from_.clear();
        QWidget *to = next(from, forward_);
        if (!to || to == now) {
            bringIntoView(now);
            return;
        }
        const QPointer<QWidget> passed = now;
        moveTo(to, forward_);
        // Qt's own move is undone, but a scroll area around the widget it chose still took that
        // widget for its focused child, and brings it into view as the key's handling ends
        // (QScrollArea::focusNextPrevChild): Shift+Tab from the menu's logo pencil to a page that
        // held the focus itself scrolled the menu down to "Log Out". The widget passed over is
        // no part's focused child any more (clearFocus on a widget without the focus only
        // clears that).
        if (passed && !passed->hasFocus())
            passed->clearFocus();
    }

    static void moveTo(QWidget *to, bool forward)
    {
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        bringIntoView(to);
    }

    QPointer<QWidget> from_;
    bool forward_ = true;
    quint64 press_ = 0;
};

} // namespace

void install()
{
    // (A program without widgets has no focus to move.)
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new ReadingOrderTab(app));
}

QList<QWidget *> stops(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : walk(root)) {
        if (isStop(w))
            out.append(w);
    }
    return out;
}

QWidget *next(QWidget *from, bool forward)
{
    if (!from)
        return nullptr;
    const QList<QWidget *> all = walk(from->window());
    const qsizetype at = all.indexOf(from);
    if (at < 0)
        return nullptr;
    const qsizetype n = all.size();
    for (qsizetype step = 1; step < n; ++step) {
        QWidget *w = all.at(((forward ? at + step : at - step) % n + n) % n);
        if (isStop(w))
            return w;
    }
    return nullptr;
}

void setHolder(QWidget *page)
{
    page->setProperty(holderMark, true);
}

void bringIntoView(QWidget *widget)
{
    if (!widget)
        return;
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget()
            && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget);
    }
}

} // namespace tabwalk

namespace {

void installTabWalk()
{
    tabwalk::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTabWalk)
