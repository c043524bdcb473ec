#include "ui/enterkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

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

} // namespace

EnterKey::EnterKey(QWidget *scope, MainButton mainButton)
    : QObject(scope)
    , scope_(scope)
    , mainButton_(std::move(mainButton))
{
    // The key comes here after the field has passed it on: QLineEdit does not take Enter.
    scope->installEventFilter(this);
}

EnterKey::EnterKey(QWidget *scope, QAbstractButton *mainButton)
    : EnterKey(scope, MainButton())
{
    setMainButton(mainButton);
}

void EnterKey::setMainButton(QAbstractButton *button)
{
    mainButton_
        = [button = QPointer<QAbstractButton>(button)]() -> QAbstractButton * { return button; };
}

bool EnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != scope_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(key) || !typingField(scope_))
        return false;
    QAbstractButton *button = mainButton();
    if (!key->isAutoRepeat() && !somethingOpenOver(scope_) && button && button->isVisible()
        && button->isEnabled())
        button->click();
    return true;
}
