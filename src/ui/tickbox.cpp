#include "ui/tickbox.h"

#include "ui/focusring.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

TickBox::TickBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize TickBox::sizeHint() const
{
    // The ring's room beside the box, and above and below it where the text leaves none (the
    // style centres the box on the widget's height).
    const QSize base = QCheckBox::sizeHint();
    const int box = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {base.width() + 2 * ringGap, std::max(base.height(), box + 2 * ringGap)};
}

QSize TickBox::minimumSizeHint() const
{
    return sizeHint();
}

QStyleOptionButton TickBox::boxOption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = rect().adjusted(ringGap, 0, -ringGap, 0);
    // The ring is the one mark of the focus: no platform frame round the text, no highlighted
    // edge.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    return option;
}

QRectF TickBox::boxRect() const
{
    const QStyleOptionButton option = boxOption();
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

bool TickBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void TickBox::paintBox(QPainter *painter)
{
    const QStyleOptionButton option = boxOption();
    style()->drawControl(QStyle::CE_CheckBox, &option, painter, this);
}

void TickBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBox(&painter);
    if (hasFocus())
        focusring::paint(&painter, boxRect().adjusted(-ringGap, -ringGap, ringGap, ringGap), 4);
}
