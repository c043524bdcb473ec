#include "ui/enterkey.h"


#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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

// Return and keypad Enter for the whole program: a key held down presses once, and on a focused
// button they press it, as Space does (a menu row, the back arrow, login, a dialog's "Save" and
// "Cancel").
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
            return false;
        case QEvent::KeyPress: {
            followMainButton(watched);
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!isReturnKey(key))
                return false;
            if (!delivering(watched, event)) {
                // A new press: while the key is down, the system's repeats (which some do not
                // flag as such) are dropped. A multi-line field takes them as new lines.
                QObject *window = windowOf(watched);
                const bool repeat = (heldIn_ && heldIn_ == window) || key->isAutoRepeat();
                heldIn_ = window;
                if (repeat && !inMultiLineField())
                    return true;
            }
            return pressFocusedButton(watched, key);
        }
        case QEvent::KeyRelease:
            if (isReturnKey(static_cast<QKeyEvent *>(event))
                && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
                heldIn_.clear();
            return false;
        case QEvent::ApplicationDeactivate:
            // The release goes to another program.
            heldIn_.clear();
            return false;
        default:
            return false;
        }
    }

private:
    // A main button named by a function (the sign-up wizard's arrow or "Submit") is followed
    // before the mouse or a key presses it, so that a click before any Enter is a press too.
    static void followMainButton(QObject *receiver)
    {
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (EnterKey *scope = button ? EnterKey::ofMainButton(button) : nullptr)
            scope->followMainButton(button);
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
        const EnterKey *scope = EnterKey::ofMainButton(button);
        if (!scope || !scope->repeatsPress())
            button->click();
        return true;
    }

    // While Return or Enter is down: the window its press went to. A press in another window (a
    // box the press opened or closed, whose window kept the release from this one) is a new one.
    QPointer<QObject> heldIn_;
    // The press last seen and where it was (only compared, never read).
    const QEvent *event_ = nullptr;
    QPointer<QObject> receiver_;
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

void EnterKey::addRowSection(QWidget *section, QAbstractButton *button, QAbstractItemView *lines)
{
    auto row = std::make_unique<RowSection>();
    row->section = section;
    row->button = button;
    RowSection *held = row.get();
    rowSections_.push_back(std::move(row));
    if (lines)
        lines_.append(lines);
    if (!button)
        return;
    connect(button, &QAbstractButton::pressed, this, [this, held] { held->before = values(); });
    connect(button, &QAbstractButton::clicked, this, [this, held] { rowPressed(held); });
}

void EnterKey::rowPressed(RowSection *row)
{
    // The page adds the line in its own handler, or in the refresh its holder's notice queues:
    // what the press did is read once both have run.
    QTimer::singleShot(0, this, [this, row] {
        const FormValues after = values();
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

bool EnterKey::repeatsPress() const
{
    // The newest press that sent a change decides; the presses after it sent none (yet). Its
    // values went out, and until a refusal or a lost reply says otherwise they are not sent again.
    for (auto it = presses_.crbegin(); it != presses_.crend(); ++it) {
        const Press::Standing standing = it->tally->standing();
        if (standing == Press::Standing::NothingSent)
            continue;
        return standing != Press::Standing::Refused && values() == it->values;
    }
    return false;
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
        if (row->section && (row->section == field || row->section->isAncestorOf(field)))
            return row.get();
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
    if (RowSection *row = sectionOf(field)) {
        button = row->button;
        again = row->added && *row->added == values();
    } else {
        button = mainButton();
        if (button)
            followMainButton(button);
        again = repeatsPress();
    }
    if (!key->isAutoRepeat() && !again && !somethingOpenOver(scope_) && button
        && button->isVisible() && button->isEnabled())
        button->click();
    return true;
}
