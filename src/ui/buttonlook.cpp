#include "ui/buttonlook.h"

#include <QAbstractButton>

namespace buttonlook {

namespace {

QString css(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

Look filled(const QColor &background)
{
    Look look;
    look.background = background;
    return look;
}

Look textOnly(const QColor &text)
{
    Look look;
    look.background = Qt::transparent;
    look.text = text;
    look.padding = QStringLiteral("6px 16px");
    return look;
}

QString styleSheet(const Look &look, const QString &selector)
{
    const bool clear = look.background.alpha() == 0;
    const QColor hover = clear ? QColor(255, 255, 255, 20) : look.background.lighter(125);
    const QColor pressed = clear ? QColor(255, 255, 255, 45) : look.background.darker(135);
    // The ring takes the place of a border of the button's own colour, so that nothing moves
    // when the focus comes; it is the last rule, so it shows over hover and press.
    return QStringLiteral("%1 { background: %2; color: %3; border: 2px solid %2; border-radius: "
                          "%4px; padding: %5; outline: none; %6 }"
                          "%1:hover { background: %7; border-color: %7; }"
                          "%1:pressed { background: %8; border-color: %8; }"
                          "%1:disabled { color: rgba(255, 255, 255, 100); }"
                          "%9"
                          "%1:focus { border-color: %10; }")
        .arg(selector, css(look.background), css(look.text), QString::number(look.radius),
            look.padding, look.declarations, css(hover), css(pressed), look.rules,
            css(theme::focus));
}

void apply(QAbstractButton *button, const Look &look)
{
    button->setStyleSheet(styleSheet(look, QString::fromLatin1(button->metaObject()->className())));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
}

} // namespace buttonlook
