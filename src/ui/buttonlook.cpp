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
    // when the focus comes; it is the last rule, so it shows over hover and press. On a fill
    // that the ring's colour hardly stands out from (the blue and green buttons: under 3:1) the
    // border is left clear instead, so that the ring stands out from the page behind it.
    const bool clearBorder = !clear && theme::contrast(look.background, theme::focus) < 3;
    const auto border = [clearBorder](const QColor &fill) {
        return clearBorder ? QStringLiteral("transparent") : css(fill);
    };
    return QStringLiteral("%1 { background: %2; color: %3; border: 2px solid %11; border-radius: "
                          "%4px; padding: %5; outline: none; %12%6 }"
                          "%1:hover { background: %7; border-color: %13; }"
                          "%1:pressed { background: %8; border-color: %14; }"
                          "%1:disabled { color: rgba(255, 255, 255, 100); }"
                          "%9"
                          "%1:focus { border-color: %10; }")
        .arg(selector, css(look.background), css(look.text), QString::number(look.radius),
            look.padding, look.declarations, css(hover), css(pressed), look.rules)
        .arg(css(theme::focus), border(look.background),
            clearBorder ? QStringLiteral("background-clip: padding; ") : QString(), border(hover),
            border(pressed));
}

void apply(QAbstractButton *button, const Look &look)
{
    button->setStyleSheet(styleSheet(look, QString::fromLatin1(button->metaObject()->className())));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
}

} // namespace buttonlook
