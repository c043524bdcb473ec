#include "ui/enterkey.h"

#include "core/changenotifier.h"
#include "ui/formfield.h"
#include "ui/notifications.h"
#include "ui/pressgate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

bool isEnter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

// The field the key was typed in, when it is a single-line field of `scope` that takes typing.
QLineEdit *typingField(QWidget *scope)
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!field || field->isReadOnly() || !field->isEnabled() || !scope->isAncestorOf(field))
        return nullptr;
    return field;
}

// Whether the key belongs to something open over the scope: a drop-down's list, a picker.
bool somethingOpenOver(QWidget *scope)
{
    if (QApplication::activePopupWidget())
        return true;
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != scope->window();
}

QList<EnterKey *> &allKeys()
{
    static QList<EnterKey *> keys;
    return keys;
}

// Whether Enter on `button` is its dialog's to answer by Qt's rule: an auto-default push button
// takes the key itself, and a dialog that names a default button presses that one (the delete
// alert's "Cancel", also on a focused "Ok"; a picker's OK from its day or half-day buttons).
bool dialogAnswers(QAbstractButton *button)
{
    auto *dialog = qobject_cast<QDialog *>(button->window());
    if (!dialog)
        return false;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->autoDefault())
        return true;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    return std::any_of(buttons.cbegin(), buttons.cend(),
        [](const QPushButton *b) { return b->isDefault() && b->isVisible(); });
}

bool isReturnKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// What an Enter held back says, beside the button it did not press: without it a clerk who
// pressed Enter on a form that kept its values believes the same payment went out twice. One for
// the whole program: a second held-back press shows it again (its time starts again) instead of
// adding another. The notices' box (a light fill and an outline), never over an input or a
// control; it goes after a few seconds, or as soon as the form would send something else.
class HeldBackNotice : public QLabel {
public:
    static constexpr int shownMs = 4000;

    // Shows `text` beside `button`; `stillHeld` says whether an Enter would still be held back.
    static void show(QAbstractButton *button, const QString &text, std::function<bool()> stillHeld)
    {
        static QPointer<HeldBackNotice> notice;
        if (!notice)
            notice = new HeldBackNotice(button->window());
        notice->button_ = button;
        notice->stillHeld_ = std::move(stillHeld);
        notice->setText(text);
        notice->place();
        notice->timer_.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A click on the button sends what the notice speaks of.
            if (watched == button_)
                goAway();
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            // The change a key or a click made is in the form once the event has been handled.
            QTimer::singleShot(0, this, [this] { goAwayUnlessHeld(); });
            break;
        case QEvent::Hide:
        case QEvent::Resize:
            // Its form went, or the window changed under it.
            if (watched == window() || watched == button_)
                goAway();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit HeldBackNotice(QWidget *host)
        : QLabel(host)
    {
        setObjectName(QStringLiteral("heldBackNotice"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The notices' own look, which no field's box has.
        applyNoticeLook(this, 4);
        setContentsMargins(11, 7, 11, 7);
        QFont small = font();
        small.setPixelSize(13);
        setFont(small);
        timer_.setSingleShot(true);
        timer_.setInterval(shownMs);
        connect(&timer_, &QTimer::timeout, this, &HeldBackNotice::goAway);
        // A change of the press it speaks of refused or lost: nothing stands "sent" any more.
        connect(
            Press::outcomeRecorded(), &ChangeNotifier::changed, this,
            [this] { goAwayUnlessHeld(); }, Qt::QueuedConnection);
        hide();
    }

    void goAwayUnlessHeld()
    {
        if (isVisible() && (!stillHeld_ || !stillHeld_()))
            goAway();
    }

    void goAway()
    {
        timer_.stop();
        qApp->removeEventFilter(this);
        hide();
    }

    // Whether `rect` of `host` stands clear of every control of it (but the ones that hold the
    // button or `anchor`: its form, its scroll area) and shows whole.
    bool clearIn(const QWidget *host, const QRect &rect, const QWidget *anchor) const
    {
        if (!host->rect().contains(rect)
            || !QRegion(rect).subtracted(host->visibleRegion()).isEmpty())
            return false;
        for (const QWidget *w : host->findChildren<QWidget *>()) {
            // A field's box is drawn around its text line: the whole field is kept clear.
            const bool control
                = w->focusPolicy() != Qt::NoFocus || qobject_cast<const FormField *>(w);
            if (w == this || !w->isVisible() || !control || w->isWindow()
                || w->isAncestorOf(button_) || w->isAncestorOf(anchor))
                continue;
            if (QRect(w->mapTo(host, QPoint(0, 0)), w->size()).intersects(rect))
                return false;
        }
        return true;
    }

    // The innermost scroll area whose content holds `w`, or null.
    static QScrollArea *scrollAreaOf(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            auto *area = qobject_cast<QScrollArea *>(p);
            if (area && area->widget() && area->widget()->isAncestorOf(w))
                return area;
        }
        return nullptr;
    }

    // Whether all of `w` stands in the view of the scroll area `area`.
    static bool inViewOf(QScrollArea *area, QWidget *w)
    {
        QWidget *view = area->viewport();
        return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
    }

    // Where the clerk works: the labelled field around the widget that has the focus (its label,
    // box and line under it), or that widget; null when the focus is on the button or elsewhere.
    QWidget *workPlace() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == button_ || focus->window() != button_->window())
            return nullptr;
        for (QWidget *w = focus; w && !w->isWindow(); w = w->parentWidget()) {
            if (qobject_cast<FormField *>(w))
                return w;
        }
        return focus;
    }

    // A long form scrolled away from its button brings it into view, with room for the notice,
    // when the place where the clerk types stays in view with it: a notice never scrolls the
    // field being typed in out of sight (typing on would go into a field the clerk cannot see).
    // Too far apart, the form stays where it is and the notice stands by that field. A button in
    // view moves nothing.
    void bringButtonIntoView(QWidget *place)
    {
        QScrollArea *area = scrollAreaOf(button_);
        if (!area || inViewOf(area, button_))
            return;
        QScrollBar *bar = area->verticalScrollBar();
        QWidget *content = area->widget();
        const int room = 80;
        const QRect b(button_->mapTo(content, QPoint(0, 0)), button_->size());
        int top = b.top() - room;
        int bottom = b.bottom() + room;
        const bool withPlace = place && scrollAreaOf(place) == area;
        if (withPlace) {
            const QRect f(place->mapTo(content, QPoint(0, 0)), place->size());
            top = qMin(top, f.top());
            bottom = qMax(bottom, f.bottom());
        }
        const int view = area->viewport()->height();
        if (bottom - top + 1 > view) {
            if (!withPlace)
                area->ensureWidgetVisible(button_, 0, 0);
            return;
        }
        // The least move that shows both: the view's top between these two.
        const int value = qMax(bottom + 1 - view, qMin(bar->value(), top));
        bar->setValue(qMax(bar->minimum(), qMin(value, bar->maximum())));
    }

    void place()
    {
        QWidget *window = button_->window();
        QWidget *place = workPlace();
        bringButtonIntoView(place);
        // Beside the button when it shows, else beside the field the clerk types in.
        QScrollArea *area = scrollAreaOf(button_);
        QWidget *anchor = button_;
        if (place && area && !inViewOf(area, button_))
            anchor = place;
        const int width = qMin(QLabel::sizeHint().width(), 320);
        const QSize size(
            width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
        const int gap = 8;
        // The nearest part of the form around the anchor that has room beside it (a dialog's
        // panel, the page), else the window.
        QWidget *host = nullptr;
        QRect where;
        for (QWidget *w = anchor->parentWidget(); w && !host;
             w = w->isWindow() ? nullptr : w->parentWidget()) {
            const QRect b(anchor->mapTo(w, QPoint(0, 0)), anchor->size());
            const int middle = b.center().y() - size.height() / 2;
            const QRect candidates[] = {
                QRect(QPoint(b.left() - gap - size.width(), middle), size), // before it
                QRect(QPoint(b.right() + 1 - size.width(), b.top() - gap - size.height()), size),
                QRect(QPoint(b.left(), b.top() - gap - size.height()), size), // above it
                QRect(QPoint(b.right() + 1 - size.width(), b.bottom() + 1 + gap), size),
                QRect(QPoint(b.left(), b.bottom() + 1 + gap), size), // under it
                QRect(QPoint(b.right() + 1 + gap, middle), size), // after it
            };
            for (const QRect &c : candidates) {
                if (clearIn(w, c, anchor)) {
                    host = w;
                    where = c;
                    break;
                }
            }
        }
        if (!host) {
            // No room anywhere: above the anchor, inside the window.
            host = window;
            const QRect b(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
            where
                = QRect(QPoint(b.right() + 1 - size.width(), b.top() - gap - size.height()), size);
            where.moveLeft(qBound(0, where.left(), qMax(0, window->width() - size.width())));
            where.moveTop(qBound(0, where.top(), qMax(0, window->height() - size.height())));
        }
        if (parentWidget() != host)
            setParent(host);
        setGeometry(where);
        raise();
        QLabel::show();
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }

    QPointer<QAbstractButton> button_;
    std::function<bool()> stillHeld_;
    QTimer timer_;
};

// Return and keypad Enter for the whole program: a key held down presses once, and on a focused
// button they press it, as Space does (a menu row, the back arrow, login, a dialog's "Save" and
// "Cancel").
//
// How a system tells a key held down: Qt flags some repeats (isAutoRepeat); Qt's xcb with
// detectable auto-repeat sends further presses and no release, none flagged; X11 without it sends
// each repeat as a release and a press with one timestamp, and Qt flags the pair only when the
// press is already queued as it reads the release, which under load it often is not. So a
// release is decided only once the event after it is known: a press of the same key with the
// same timestamp continues the hold. A stamp of 0 is no time (an event the program or a test
// made itself): such a release ends the hold at once, so that two separate presses never join.
//
// The release of a press may never come here: the press opened a box that blocks its window
// (the window system hands a blocked window's keys to no one), or moved the keys to another
// window. So a box opening or closing, or another window taking the keys, ends the hold: the
// next Return there is a press of its own.
//
// A double press is one press, also when the first closes the window it went to (a dialog that
// closes as its save succeeds, a box): a second Return or Enter that comes within the system's
// double-click interval after such a close presses nothing in the window under it (a table's row
// would open its edit, the opener button its dialog again). Its release goes with it. The time
// is the press clock's (PressGate), which a test can drive. Only a close that followed an Enter
// in that window, with no other key and no click since, counts: a click on "Cancel" is no key.
// Another key or a click after the close shows the user acting anew: the Enter after it is
// meant (a date typed into the window under it, then Enter).
//
// And when the first opens a window (a row's edit dialog, a date or time picker, a drop-down's
// list, a box): a second Return or Enter within the interval after it opened presses nothing in
// that window (it would save the dialog untouched and unseen, accept the picker's "now", pick
// the highlighted entry), and its release goes with it. The same rules: only a window that
// opened after an Enter, with no other key and no click since; another key or a click in it
// ends the interval; a later Enter there works as usual.
class EnterKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            followMainButton(watched);
            clickFocusesMainButton(watched, static_cast<QMouseEvent *>(event));
            actsAnew(); // the next Enter is meant
            return false;
        case QEvent::KeyPress: {
            followMainButton(watched);
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!isReturnKey(key)) {
                settleRelease();
                actsAnew();
                return false;
            }
            if (!delivering(watched, event)) {
                // A new press: while the key is down, the system's repeats (which some do not
                // flag as such) are dropped. A multi-line field takes them as new lines.
                const bool continuesHold = releasedAt_ != 0 && releasedKey_ == key->key()
                    && releasedAt_ == key->timestamp();
                if (continuesHold)
                    releasedAt_ = 0;
                else
                    settleRelease();
                QObject *window = windowOf(watched);
                const bool repeat
                    = continuesHold || (heldIn_ && heldIn_ == window) || key->isAutoRepeat();
                heldIn_ = window;
                if (repeat && !inMultiLineField())
                    return true;
                if (!repeat && (followsClose() || followsOpen(window))) {
                    // The second half of a double press whose first closed its window, or
                    // opened the one it goes to.
                    swallowedKey_ = key->key();
                    return true;
                }
                enteredIn_ = window;
                openedIn_.clear();
            }
            return pressFocusedButton(watched, key);
        }
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!isReturnKey(key)) {
                settleRelease();
                return false;
            }
            if (key->isAutoRepeat())
                return swallowedKey_ == key->key();
            if (key->timestamp() == 0) {
                endHold();
            } else {
                // (Seen again as it goes from the window to the focused widget and its parents.)
                releasedAt_ = key->timestamp();
                releasedKey_ = key->key();
            }
            if (swallowedKey_ == key->key()) {
                swallowedKey_ = 0;
                return true;
            }
            return false;
        }
        case QEvent::Show:
            noteOpen(watched);
            return false;
        case QEvent::Hide:
            noteClose(watched);
            return false;
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            // A box opened or closed, or the keys went to another window or program: the
            // release may go where this filter never sees it.
            endHold();
            return false;
        default:
            return false;
        }
    }

private:
    // A window the last Enter went to closes: the time, when nothing came between. Only a
    // window over another (a dialog, a box) has a window under it that the key may reach.
    void noteClose(QObject *watched)
    {
        if (!enteredIn_ || !watched->isWidgetType())
            return;
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || !widget->parentWidget()
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet)
            || widget->windowHandle() != enteredIn_)
            return;
        enteredIn_.clear();
        closedAt_ = PressGate::now();
        closedClock_ = PressGate::clockId();
    }

    // A window opens after an Enter elsewhere, with nothing between: the window and the time. A
    // dialog, a box, a picker or a popup list over the window the Enter went to; never a tooltip.
    void noteOpen(QObject *watched)
    {
        if (!enteredIn_ || !watched->isWidgetType())
            return;
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || !widget->parentWidget()
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Popup)
            || !widget->windowHandle() || widget->windowHandle() == enteredIn_)
            return;
        openedIn_ = widget->windowHandle();
        openedAt_ = PressGate::now();
        openedClock_ = PressGate::clockId();
    }

    // Whether now lies within the double-click interval after `at`, a time read on `clock`.
    static bool withinDoubleClick(qint64 at, int clock)
    {
        // (A time read from another clock, or a clock set back, tells nothing.)
        const qint64 since = clock == PressGate::clockId() ? PressGate::now() - at : -1;
        return since >= 0 && since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }

    // Whether a new press comes within the double-click interval of such a close.
    bool followsClose()
    {
        if (!closedAt_)
            return false;
        if (withinDoubleClick(*closedAt_, closedClock_))
            return true;
        closedAt_.reset();
        return false;
    }

    // Whether a new press in `window` comes within the double-click interval after the Enter
    // before it opened that window.
    bool followsOpen(QObject *window)
    {
        if (!openedIn_ || openedIn_ != window)
            return false;
        if (withinDoubleClick(openedAt_, openedClock_))
            return true;
        openedIn_.clear();
        return false;
    }

    // Another key or a click: the user acts anew, and the next Enter is meant.
    void actsAnew()
    {
        enteredIn_.clear();
        closedAt_.reset();
        openedIn_.clear();
    }

    void endHold()
    {
        heldIn_.clear();
        releasedAt_ = 0;
    }

    // Another key came after a release of Return or Enter: that release ended the hold.
    void settleRelease()
    {
        if (releasedAt_ != 0)
            endHold();
    }

    // A main button named by a function (the sign-up wizard's arrow or "Submit") is followed
    // before the mouse or a key presses it, so that a click before any Enter is a press too.
    static void followMainButton(QObject *receiver)
    {
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (EnterKey *scope = button ? EnterKey::ofMainButton(button) : nullptr)
            scope->followMainButton(button);
    }

    // A click on a main button gives it the keys, as a click on a button does on a desktop: the
    // clerk's place is where they pressed, so the focus stands there after the save (buttons
    // take the focus from Tab only, and a click left it in a field maybe scrolled far away),
    // and an Enter there is the same press again, held back as long as nothing changed.
    static void clickFocusesMainButton(QObject *receiver, const QMouseEvent *event)
    {
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (!button || event->button() != Qt::LeftButton || !button->isEnabled()
            || !button->isVisible() || !EnterKey::ofMainButton(button)
            || !(button->focusPolicy() & Qt::TabFocus))
            return;
        button->setFocus(Qt::MouseFocusReason);
    }

    // Whether `event` is the press being delivered, passed on from the widget that had it to one
    // of its parents (or from the window to its focused widget), rather than a new press.
    bool delivering(QObject *receiver, QEvent *event)
    {
        // A window passes its key to its focused widget, or to an open popup's.
        const bool passedOn = event == event_ && receiver != receiver_ && receiver_
            && receiver->isWidgetType()
            && (receiver_->isWindowType()
                || (receiver_->isWidgetType()
                    && static_cast<QWidget *>(receiver)->isAncestorOf(
                        static_cast<QWidget *>(receiver_.data()))));
        event_ = event;
        receiver_ = receiver;
        return passedOn;
    }

    // The window a key goes to.
    static QObject *windowOf(QObject *receiver)
    {
        if (receiver->isWidgetType())
            return static_cast<QWidget *>(receiver)->window()->windowHandle();
        return receiver;
    }

    static bool inMultiLineField()
    {
        QWidget *focus = QApplication::focusWidget();
        return qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus);
    }

    static bool pressFocusedButton(QObject *watched, const QKeyEvent *key)
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // The focused button's own key, not the key passed on to its parents.
        if (!button || button != QApplication::focusWidget() || !isEnter(key))
            return false;
        // A tick box or a radio button is chosen with Space; Enter is the form's.
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            return false;
        if (dialogAnswers(button) || !button->isEnabled() || !button->isVisible())
            return false;
        EnterKey *scope = EnterKey::ofMainButton(button);
        if (!scope || !scope->repeatsPress())
            button->click();
        else
            scope->tellHeldBack();
        return true;
    }

    // While Return or Enter is down: the window its press went to. A press in another window (a
    // box the press opened or closed, whose window kept the release from this one) is a new one.
    QPointer<QObject> heldIn_;
    // The last release of Return or Enter while the event after it is not known yet: its
    // timestamp (0: none waiting) and its key.
    quint64 releasedAt_ = 0;
    int releasedKey_ = 0;
    // The press last seen and where it was (only compared, never read).
    const QEvent *event_ = nullptr;
    QPointer<QObject> receiver_;
    // The window the last press of Return or Enter went to, until another key or a click.
    QPointer<QObject> enteredIn_;
    // When a window closed after an Enter there (on the press clock).
    std::optional<qint64> closedAt_;
    int closedClock_ = 0;
    // The window that opened after the last Enter, and when (on the press clock).
    QPointer<QObject> openedIn_;
    qint64 openedAt_ = 0;
    int openedClock_ = 0;
    // The key whose press was taken as the second half of a double press: its release goes too.
    int swallowedKey_ = 0;
};

void installFocusedButtonEnter()
{
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new EnterKeys(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFocusedButtonEnter)

EnterKey::EnterKey(QWidget *scope, MainButton mainButton)
    : QObject(scope)
    , scope_(scope)
    , mainButton_(std::move(mainButton))
{
    allKeys().append(this);
    // The key comes here after the field has passed it on: QLineEdit does not take Enter.
    scope->installEventFilter(this);
}

EnterKey::EnterKey(QWidget *scope, QAbstractButton *mainButton)
    : EnterKey(scope, MainButton())
{
    setMainButton(mainButton);
}

EnterKey::~EnterKey()
{
    allKeys().removeOne(this);
}

void EnterKey::setMainButton(MainButton mainButton)
{
    mainButton_ = std::move(mainButton);
    pressing_.reset();
    presses_.clear();
}

void EnterKey::setMainButton(QAbstractButton *button)
{
    setMainButton(
        [button = QPointer<QAbstractButton>(button)]() -> QAbstractButton * { return button; });
    // A click before any Enter is a press too.
    if (button)
        followMainButton(button);
}

void EnterKey::addRowSection(
    const QList<QWidget *> &section, QAbstractButton *button, QAbstractItemView *lines)
{
    auto row = std::make_unique<RowSection>();
    for (QWidget *part : section)
        row->parts.append(part);
    row->button = button;
    row->lines = lines;
    RowSection *held = row.get();
    rowSections_.push_back(std::move(row));
    if (lines)
        lines_.append(lines);
    if (!button)
        return;
    connect(button, &QAbstractButton::pressed, this,
        [this, held] { held->before = lineValues(*held); });
    connect(button, &QAbstractButton::clicked, this, [this, held] { rowPressed(held); });
}

void EnterKey::rowPressed(RowSection *row)
{
    // The page adds the line in its own handler, or in the refresh its holder's notice queues:
    // what the press did is read once both have run.
    QTimer::singleShot(0, this, [this, row] {
        const FormValues after = lineValues(*row);
        if (after != row->before)
            row->added = after;
        else
            row->added.reset(); // refused: the next Enter tries again
    });
}

void EnterKey::followMainButton(QAbstractButton *button)
{
    connect(button, &QAbstractButton::pressed, this, &EnterKey::mainPressed, Qt::UniqueConnection);
    connect(
        button, &QAbstractButton::released, this, &EnterKey::mainReleased, Qt::UniqueConnection);
    connect(button, &QAbstractButton::clicked, this, &EnterKey::mainClicked, Qt::UniqueConnection);
}

void EnterKey::mainPressed()
{
    // What a press sends is what the form held as the button went down, before the page's own
    // handler acted on the click.
    pressingValues_ = values();
    pressing_ = Press::make();
}

void EnterKey::mainReleased()
{
    // A click's handlers run right after the release, in this turn of the event loop: what they
    // send, and what the replies to that send, belongs to this press. (A release with no click,
    // the mouse let go off the button, sends nothing under it.)
    if (pressing_)
        Press::makeCurrentForThisTurn(pressing_);
}

void EnterKey::mainClicked()
{
    if (!pressing_)
        return;
    presses_.push_back({pressing_->tally(), pressingValues_});
    pressing_.reset();
    forgetSettledPresses();
}

void EnterKey::forgetSettledPresses()
{
    // A press that sent nothing and never will decides nothing.
    std::erase_if(presses_, [](const Pressed &p) {
        return p.tally->ended() && p.tally->standing() == Press::Standing::NothingSent;
    });
    // Once a press has sent a change, the presses before it decide nothing again.
    for (auto it = presses_.rbegin(); it != presses_.rend(); ++it) {
        if (it->tally->standing() != Press::Standing::NothingSent) {
            presses_.erase(presses_.begin(), std::prev(it.base()));
            return;
        }
    }
}

FormValues EnterKey::values() const
{
    QList<QAbstractItemView *> lines;
    for (const QPointer<QAbstractItemView> &view : lines_) {
        if (view)
            lines.append(view);
    }
    return FormValues::of(scope_, lines);
}

FormValues EnterKey::lineValues(const RowSection &row) const
{
    // The line's own fields and the table it goes to, not the rest of the form: a discount typed
    // or a payment picked after the line was added does not make the same line a new one.
    QList<QWidget *> parts;
    for (const QPointer<QWidget> &part : row.parts) {
        if (part)
            parts.append(part);
    }
    if (parts.isEmpty())
        return {};
    QList<QAbstractItemView *> lines;
    if (row.lines)
        lines.append(row.lines);
    return FormValues::of(scope_, lines, parts);
}

std::optional<Press::Standing> EnterKey::repeatedPress() const
{
    // The newest press that sent a change decides; the presses after it sent none (yet).
    for (auto it = presses_.crbegin(); it != presses_.crend(); ++it) {
        const Press::Standing standing = it->tally->standing();
        if (standing == Press::Standing::NothingSent)
            continue;
        if (values() != it->values)
            return std::nullopt;
        return standing;
    }
    return std::nullopt;
}

bool EnterKey::repeatsPress() const
{
    // The press's values went out, and until a refusal or a lost reply says otherwise they are
    // not sent again.
    const std::optional<Press::Standing> standing = repeatedPress();
    return standing && *standing != Press::Standing::Refused;
}

bool EnterKey::repeatsConfirmedPress() const
{
    return repeatedPress() == Press::Standing::Succeeded;
}

EnterKey *EnterKey::ofMainButton(const QAbstractButton *button)
{
    for (EnterKey *key : std::as_const(allKeys())) {
        if (button && key->mainButton() == button)
            return key;
    }
    return nullptr;
}

EnterKey::RowSection *EnterKey::sectionOf(QWidget *field)
{
    for (const std::unique_ptr<RowSection> &row : rowSections_) {
        for (const QPointer<QWidget> &part : row->parts) {
            if (part && (part == field || part->isAncestorOf(field)))
                return row.get();
        }
    }
    return nullptr;
}

bool EnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != scope_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QLineEdit *field = isEnter(key) ? typingField(scope_) : nullptr;
    if (!field)
        return false;
    QAbstractButton *button = nullptr;
    bool again = false;
    RowSection *row = sectionOf(field);
    if (row) {
        button = row->button;
        again = lineAddedAgain(*row);
    } else {
        button = mainButton();
        if (button)
            followMainButton(button);
        again = repeatsPress();
    }
    if (key->isAutoRepeat() || somethingOpenOver(scope_) || !button || !button->isVisible()
        || !button->isEnabled())
        return true;
    if (!again)
        button->click();
    else if (row)
        HeldBackNotice::show(button,
            QStringLiteral("Already added. Change a value, or click to add it again."),
            [key = QPointer<EnterKey>(this), row] { return key && key->lineAddedAgain(*row); });
    else
        tellHeldBack();
    return true;
}

bool EnterKey::lineAddedAgain(const RowSection &row) const
{
    return row.added && *row.added == lineValues(row);
}

void EnterKey::tellHeldBack()
{
    // "Sent" is said only of what the service confirmed: while the send waits its button shows
    // it, and the send may yet be refused or lost.
    QAbstractButton *button = mainButton();
    if (!button || !repeatsConfirmedPress())
        return;
    HeldBackNotice::show(button,
        QStringLiteral("Already sent. Change a value, or click to send it again."),
        [key = QPointer<EnterKey>(this)] { return key && key->repeatsConfirmedPress(); });
}
