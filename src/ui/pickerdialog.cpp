#include "ui/pickerdialog.h"

#include "ui/buttonlook.h"
#include "ui/pagefocus.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *dialogButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setMinimumHeight(36);
    buttonlook::Look look = buttonlook::textOnly(theme::primary.lighter(130));
    look.declarations = QStringLiteral("font-weight: bold;");
    buttonlook::apply(button, look);
    return button;
}

} // namespace

PickerDialog::PickerDialog(const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
    , layout_(new QVBoxLayout(this))
    , ok_(dialogButton(QStringLiteral("OK")))
    , cancel_(dialogButton(QStringLiteral("CANCEL")))
{
    setObjectName(objectName);
    setWindowTitle(title);
    layout_->setContentsMargins(12, 12, 12, 8);
    layout_->setSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(ok_);
    layout_->addLayout(buttons);

    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PickerDialog::setContent(QWidget *content)
{
    layout_->insertWidget(0, content);
}

void PickerDialog::keyPressEvent(QKeyEvent *event)
{
    // Only what the focused widget did not take comes here: a digit typed on a button.
    QWidget *target = typingTarget();
    const QString text = event->text();
    if (target && text.size() == 1 && text.front().isDigit()) {
        target->setFocus(Qt::ShortcutFocusReason);
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), text);
        QCoreApplication::sendEvent(focusWidget() ? focusWidget() : target, &typed);
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace pickers {

void open(QWidget *parent, PickerDialog *dialog, std::function<void(bool accepted)> finished)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const bool hasParent = parent != nullptr;
    const QPointer<QWidget> guard(parent);
    const QMetaObject::Connection connection = QObject::connect(dialog, &QDialog::finished, dialog,
        [guard, hasParent, finished = std::move(finished)](int result) {
            if ((hasParent && !guard) || !finished)
                return;
            finished(result == QDialog::Accepted);
        });
    // A widget's destroyed() comes while it is still being taken apart, before the guard above
    // sees it gone: the answer is cut off first.
    if (parent)
        QObject::connect(parent, &QObject::destroyed, dialog, [dialog, connection] {
            QObject::disconnect(connection);
            dialog->close();
        });
    // Closed, the picker gives the focus back to the field or button that opened it.
    pagefocus::returnOnClose(dialog);
    dialog->open();
}

} // namespace pickers
