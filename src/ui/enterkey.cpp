#include "ui/enterkey.h"

#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/multiselectchipfield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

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

// Return and keypad Enter on a focused button press it, as Space does: one rule for every button
// of the program (a menu row, the back arrow, login, a dialog's "Save" and "Cancel").
class FocusedButtonEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // The focused button's own key, not the key passed on to its parents.
        if (!button || button != QApplication::focusWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(key))
            return false;
        // A tick box or a radio button is chosen with Space; Enter is the form's.
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            return false;
        if (dialogAnswers(button) || !button->isEnabled() || !button->isVisible())
            return false;
        if (key->isAutoRepeat())
            return true;
        const EnterKey *scope = EnterKey::ofMainButton(button);
        if (!scope || !scope->repeatsSuccess())
            button->click();
        return true;
    }
};

void installFocusedButtonEnter()
{
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new FocusedButtonEnter(app));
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
    // A widget the user goes to after a press (one the page made since) is watched too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (press_ != Press::None && now && scope_->isAncestorOf(now))
            watch();
    });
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
    press_ = Press::None;
}

void EnterKey::setMainButton(QAbstractButton *button)
{
    setMainButton(
        [button = QPointer<QAbstractButton>(button)]() -> QAbstractButton * { return button; });
    // A click before any Enter is a press too.
    if (button)
        connect(button, &QAbstractButton::clicked, this, &EnterKey::notePress,
            Qt::UniqueConnection);
}

void EnterKey::addRowSection(QWidget *section, QAbstractButton *button)
{
    rowSections_.append({section, button});
}

void EnterKey::pressEnded(QWidget *page, bool succeeded)
{
    if (!page)
        return;
    QList<EnterKey *> pending;
    for (EnterKey *key : std::as_const(allKeys())) {
        if (key->press_ == Press::Pending)
            pending.append(key);
    }
    const auto related = [page](const EnterKey *key) {
        QWidget *scope = key->scope_;
        return scope == page || page->isAncestorOf(scope) || scope->isAncestorOf(page);
    };
    // A dialog over the page's window (its form sent, naming the page it stands over).
    const auto over = [page](const EnterKey *key) {
        QWidget *window = key->scope_->window();
        while (window != page->window() && window->parentWidget())
            window = window->parentWidget()->window();
        return window == page->window() && key->scope_->window() != page->window();
    };
    QList<EnterKey *> ended;
    for (EnterKey *key : std::as_const(pending)) {
        if (related(key))
            ended.append(key);
    }
    if (ended.isEmpty()) {
        for (EnterKey *key : std::as_const(pending)) {
            if (over(key))
                ended.append(key);
        }
    }
    for (EnterKey *key : std::as_const(ended)) {
        key->press_ = succeeded ? Press::Succeeded : Press::None;
        if (succeeded)
            key->watch();
    }
}

EnterKey *EnterKey::ofMainButton(const QAbstractButton *button)
{
    for (EnterKey *key : std::as_const(allKeys())) {
        if (button && key->mainButton() == button)
            return key;
    }
    return nullptr;
}

QAbstractButton *EnterKey::buttonFor(QWidget *field) const
{
    for (const auto &[section, button] : rowSections_) {
        if (section && (section == field || section->isAncestorOf(field)))
            return button;
    }
    return mainButton();
}

void EnterKey::watch()
{
    if (QAbstractButton *button = mainButton())
        connect(button, &QAbstractButton::clicked, this, &EnterKey::notePress,
            Qt::UniqueConnection);
    const QList<QWidget *> widgets = scope_->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        watchWidget(widget);
}

void EnterKey::watchWidget(QWidget *widget)
{
    if (watched_.contains(widget))
        return;
    watched_.insert(widget);
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { watched_.remove(gone); });
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, &EnterKey::noteChange);
        // A picker field takes no typing: what the picker writes into it is the user's change.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (edit->isReadOnly())
                noteChange();
        });
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A drop-down, a choice, a row's "Add", a photo's "Choose", a remove button.
        connect(button, &QAbstractButton::clicked, this, &EnterKey::noteChange);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        connect(combo, &QComboBox::activated, this, &EnterKey::noteChange);
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        connect(text, &QTextEdit::textChanged, this, &EnterKey::noteChange);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &EnterKey::noteChange);
    } else if (auto *table = qobject_cast<DataTable *>(widget)) {
        // A row's own buttons, painted by the table: a line taken out of an order's cart.
        connect(table, &DataTable::editClicked, this, &EnterKey::noteChange);
        connect(table, &DataTable::deleteClicked, this, &EnterKey::noteChange);
    } else if (auto *choice = qobject_cast<DropdownTextFrom *>(widget)) {
        // However its list was opened.
        connect(choice, &DropdownTextFrom::picked, this, &EnterKey::noteChange);
    } else if (auto *chips = qobject_cast<MultiSelectChipField *>(widget)) {
        connect(chips, &MultiSelectChipField::tapped, this, &EnterKey::noteChange);
    }
}

void EnterKey::noteChange()
{
    // The main button's own click is a press, not a change.
    if (sender() && sender() == mainButton())
        return;
    press_ = Press::None;
}

void EnterKey::notePress()
{
    press_ = Press::Pending;
    watch();
}

bool EnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != scope_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    QLineEdit *field = isEnter(key) ? typingField(scope_) : nullptr;
    if (!field)
        return false;
    QAbstractButton *button = buttonFor(field);
    if (button && button == mainButton())
        connect(button, &QAbstractButton::clicked, this, &EnterKey::notePress,
            Qt::UniqueConnection);
    const bool again = button == mainButton() && repeatsSuccess();
    if (!key->isAutoRepeat() && !again && !somethingOpenOver(scope_) && button
        && button->isVisible() && button->isEnabled())
        button->click();
    return true;
}
