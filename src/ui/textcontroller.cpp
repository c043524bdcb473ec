#include "ui/textcontroller.h"

TextController::TextController(QObject *parent)
    : QObject(parent)
{
}

TextController::TextController(const QString &text, QObject *parent)
    : QObject(parent)
    , text_(text)
{
}

void TextController::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    Q_EMIT textChanged(text_);
}
