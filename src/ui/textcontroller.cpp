/*
 * Stores one string and announces only real changes: setting an equal text ends silently, which
 * stops a field and its controller from echoing each other.
 */
#include "ui/textcontroller.h"

#include "core/textform.h"

TextController::TextController(QObject *parent)
    : QObject(parent)
{
}

TextController::TextController(const QString &text, QObject *parent)
    : QObject(parent)
    , text_(withoutDirectionControls(text))
{
}

void TextController::setText(const QString &text)
{
    setTyped(withoutDirectionControls(text));
}

void TextController::setTyped(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT textChanged(text_);
}
