#include "ui/pagefocus.h"

#include "ui/focusring.h"
#include "ui/formfield.h"
#include "ui/loadfailure.h"
#include "ui/tabwalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace pagefocus {

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

// A button acts; it is not where typing starts. Check boxes and radio buttons are choices, and so
// is the box of a labelled field (a drop-down opens its list from it).
bool isAction(const QWidget *w)
{
    if (!qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QRadioButton *>(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const FormField *>(p))
            return false;
    }
    return true;
}

bool isReload(const QWidget *w)
{
    const auto *failure = qobject_cast<const LoadFailure *>(w->parentWidget());
    return failure && failure->reloadButton() == w;
}

bool isInputOf(const QWidget *w, const QWidget *page)
{
    return w && page->isAncestorOf(w) && takesTab(w) && !isAction(w);
}

// Waits, for one opening of a page, until the page shows an input; any key or click of the user
// ends the wait first. A child of the page, so it goes with it.
class OpeningFocus : public QObject {
public:
    explicit OpeningFocus(QWidget *page)
        : QObject(page)
        , page_(page)
    {
        qApp->installEventFilter(this);
        tryNow();
        if (!done_)
            tryLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            finish(); // the user acts: from now on the focus is theirs
            break;
        case QEvent::Show:
        case QEvent::FocusIn:
            // A loaded page shows its content (a table in place of the spinner, the form), or
            // the window, made active, gives the focus to the first widget of its chain.
            if (watched->isWidgetType() && page_->isAncestorOf(static_cast<QWidget *>(watched)))
                tryLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void tryLater()
    {
        if (pending_ || done_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            tryNow();
        });
    }

    void tryNow()
    {
        if (done_)
            return;
        if (isInputOf(QApplication::focusWidget(), page_)) {
            finish();
            return;
        }
        QWidget *first = firstInput(page_);
        if (!first)
            return;
        first->setFocus(Qt::OtherFocusReason);
        // Only a button so far (the back arrow over a spinner): the focus waits there for the
        // inputs.
        if (!isAction(first))
            finish();
    }

    void finish()
    {
        if (done_)
            return;
        done_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget *page_;
    bool pending_ = false;
    bool done_ = false;
};

const QString keeperName = QStringLiteral("pagefocus-keeper");

bool isWithin(const QWidget *w, const QWidget *page)
{
    return w && (w == page || page->isAncestorOf(w));
}

// The stops of `page` in reading order, the page itself left out.
QList<QWidget *> partsOf(QWidget *page)
{
    QList<QWidget *> parts = tabwalk::stops(page);
    parts.removeAll(page);
    return parts;
}

// The mark of a page that holds the focus itself: the program's focus ring around the page's
// area, over whatever the page shows, taking no click (a child of the page, shown only while the
// page has the focus).
class PageMark : public QWidget {
public:
    explicit PageMark(QWidget *page)
        : QWidget(page)
    {
        setObjectName(QStringLiteral("pagefocus-mark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void showFor(bool focused)
    {
        if (focused) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        setVisible(focused);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        focusring::paint(&painter, rect(), 5);
    }
};

// Keeps the focus on one page (keepWithin). A child of the page, so it goes with it.
//
// Qt moves the focus by itself in three ways that leave a page: a focus widget hidden or
// disabled hands it along the window's focus chain; a QStackedLayout that changes its page takes
// it from the outgoing page and gives it to the incoming one, to a widget that takes no Tab (a
// spinner's pane) or, coming back, to the first stop of the incoming page's focus chain; a focus
// widget destroyed leaves the window with none. The keeper follows the focus within its page:
// `focused_` is the widget that holds it, `stop_` the last stop of Tab that held it and `place_`
// where that stop stands among the page's stops. While a stop cannot have it, the page holds the
// focus itself (a widget of the page without any focus policy that Qt gave it to hands it to the
// page), with its mark, until a stop can: the same stop once it shows again, enabled; the stop
// at its place once one destroyed meanwhile is built anew (a form filled afresh after a save);
// the page's first input once one shows, when no stop of the page had the focus before.
class PageKeeper : public QObject {
public:
    explicit PageKeeper(QWidget *page)
        : QObject(page)
        , page_(page)
        , mark_(new PageMark(page))
    {
        setObjectName(keeperName);
        tabwalk::setHolder(page);
        // Its own showing: a page built before its frame joins the window shows only then.
        page->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &PageKeeper::focusMoved);
        follow(page->window()->focusWidget());
        holdingChanged();
    }

    ~PageKeeper() override { watchParts(false); }

    void hold()
    {
        if (page_->isEnabled())
            page_->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == page_) {
                // Shown with its window, whose focus widget went with the frame before (a frame
                // is replaced whole): the page holds the keys, not the window's first stop.
                QWidget *focus = page_->window()->focusWidget();
                if (!focus || !focus->isVisible())
                    hold();
            }
            [[fallthrough]];
        case QEvent::EnabledChange:
            // A part of the page shows or turns enabled while the page holds the focus (the
            // parts watched), or the last stop does (its own filter).
            if (watched == stop_
                || (watching_ && watched->isWidgetType()
                    && isWithin(static_cast<QWidget *>(watched), page_)))
                giveBackLater();
            break;
        case QEvent::Resize:
            if (watched == page_ && mark_->isVisible())
                mark_->showFor(true);
            break;
        case QEvent::ChildAdded:
            // A part built later stands above the mark.
            if (watched == page_ && mark_->isVisible())
                mark_->raise();
            break;
        case QEvent::KeyPress:
            // The stop's place as the user acts in it (a press may build the form anew).
            if (watched == stop_)
                remember();
            break;
        case QEvent::Hide:
            // The stop with the focus hides, or a part around it does (a button turning into its
            // spinner, a form giving way to its loading spinner): the page holds the focus before
            // Qt hands it along its chain, which goes through the form's scroll area, and that
            // scrolls the next widget of the chain into view (a form scrolled to its bottom
            // jumped back to its first field after a save by a click on "Update").
            // (A window minimized hides its widgets too, spontaneously: the focus stays.)
            if (watched == stop_ && !event->spontaneous() && QApplication::focusWidget() == stop_
                && page_->isVisible())
                hold();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool takesTab(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

    void focusMoved(QWidget *old, QWidget *now)
    {
        handOn(old, now);
        holdingChanged();
    }

    void handOn(QWidget *old, QWidget *now)
    {
        if (now && now != page_ && page_->isAncestorOf(now) && now->focusPolicy() == Qt::NoFocus
            && page_->isVisible()) {
            // Qt gave it to a part that never takes it by itself (a stacked layout's incoming
            // pane): the page holds it, so that the next change of pane does not hand it along
            // the focus chain.
            hold();
            return;
        }
        const bool fromPage = old && old != page_ && page_->isAncestorOf(old);
        if (fromPage && now != page_ && page_->isVisible()
            && (!old->isVisible() || !old->isEnabled())) {
            // Qt handed it on from a widget hidden or disabled while it works: out of the page,
            // or to whatever widget of the page its chain names next.
            hold();
            return;
        }
        follow(now);
        if (fromPage && !now && page_->isVisible()) {
            // Cleared: its widget is being destroyed, or goes at once (a stacked layout hides the
            // page it leaves), or the program cleared it on purpose and it stays.
            QTimer::singleShot(0, this, [this] {
                if (!page_->isVisible() || page_->window()->focusWidget())
                    return;
                if (!focused_ || !focused_->isVisible() || !focused_->isEnabled())
                    hold();
            });
        }
    }

    void follow(QWidget *now)
    {
        if (!now || now == page_ || !page_->isAncestorOf(now))
            return;
        focused_ = now;
        if (!takesTab(now))
            return;
        if (now != stop_) {
            if (stop_)
                stop_->removeEventFilter(this);
            stop_ = now;
            now->installEventFilter(this);
        }
        remember();
    }

    void remember()
    {
        const qsizetype at = partsOf(page_).indexOf(stop_.data());
        if (at >= 0)
            place_ = at;
    }

    // The page has the focus itself, or not: its mark shows while it has, and its parts are
    // watched for a stop that can take the focus back.
    void holdingChanged()
    {
        const bool holding = page_->hasFocus();
        mark_->showFor(holding);
        watchParts(holding);
        if (holding)
            giveBackLater();
    }

    void watchParts(bool on)
    {
        if (on == watching_)
            return;
        watching_ = on;
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    // Once what shows now is laid out.
    void giveBackLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            giveBack();
        });
    }

    // The page, or a widget of it without Tab, holds the focus (or nothing does): a stop takes it
    // back, unless the user put it on another stop.
    void giveBack()
    {
        QWidget *focus = page_->window()->focusWidget();
        if (focus && focus != page_ && !(page_->isAncestorOf(focus) && !takesTab(focus)))
            return;
        if (!page_->isVisible())
            return;
        QWidget *back = nullptr;
        if (stop_) {
            // (A table without rows takes no Tab: it waits for them.)
            if (stop_->isVisible() && stop_->isEnabled() && takesTab(stop_))
                back = stop_;
        } else if (focus == page_) {
            back = firstInput(page_);
            if (back && isAction(back))
                back = nullptr; // only buttons so far: the inputs may follow
            else if (back && place_ >= 0)
                back = partsOf(page_).value(place_, back);
        }
        if (back)
            back->setFocus(Qt::OtherFocusReason);
    }

    QWidget *page_;
    PageMark *mark_;
    QPointer<QWidget> focused_; // the widget of the page that holds or held the focus last
    QPointer<QWidget> stop_; // the last stop of Tab of the page that held it
    qsizetype place_ = -1; // where `stop_` stood among the page's stops when it last held it
    bool watching_ = false; // the parts are watched (qApp's events)
    bool pending_ = false;
};

PageKeeper *keeperOf(QWidget *page)
{
    return static_cast<PageKeeper *>(
        page->findChild<QObject *>(keeperName, Qt::FindDirectChildrenOnly));
}

// The page `w` stands in (keepWithin), or null.
QWidget *pageOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (keeperOf(p))
            return p;
    }
    return nullptr;
}

} // namespace

QWidget *firstInput(QWidget *page)
{
    if (!page)
        return nullptr;
    QWidget *firstButton = nullptr;
    QWidget *reload = nullptr;
    // In the order Tab walks the page: as it reads.
    for (QWidget *w : tabwalk::stops(page)) {
        if (w == page)
            continue;
        if (!isAction(w))
            return w;
        if (!firstButton)
            firstButton = w;
        if (!reload && isReload(w))
            reload = w;
    }
    // A page whose load failed is there to be loaded again: a Return on its back arrow would
    // leave it (a form page's "Reload" builds the page anew, which opens again).
    return reload ? reload : firstButton;
}

void placeOnOpen(QWidget *page)
{
    if (page)
        new OpeningFocus(page);
}

void keepWithin(QWidget *page, bool takeFocus)
{
    if (!page)
        return;
    PageKeeper *keeper = keeperOf(page);
    if (!keeper)
        keeper = new PageKeeper(page);
    if (takeFocus)
        keeper->hold();
}

void holdWhileReplaced(QWidget *slot)
{
    slot->setFocus(Qt::OtherFocusReason);
}

void passOn(QWidget *from)
{
    QWidget *next = tabwalk::next(from, true);
    QWidget *page = pageOf(from);
    if (page && !isWithin(next, page))
        page->setFocus(Qt::OtherFocusReason);
    else if (next)
        next->setFocus(Qt::TabFocusReason);
}

void returnOnClose(QDialog *dialog)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    if (!opener || opener == dialog || dialog->isAncestorOf(opener))
        return;
    QObject::connect(dialog, &QDialog::finished, dialog, [opener] {
        if (!opener || !opener->isVisible() || !opener->isEnabled())
            return;
        // The opener's window takes the keys again (a window manager does this; without one
        // no window would be active once the box has gone).
        if (!QApplication::activeWindow())
            opener->window()->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace pagefocus
