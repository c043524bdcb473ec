/*
 * Draws the ring as one rounded rectangle on the caller's painter, whose state is restored
 * afterwards.
 */
#include "ui/focusring.h"

#include "ui/theme.h"

#include <QPainter>

namespace focusring {

void paint(QPainter *painter, const QRectF &rect, qreal radius, bool tint)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(theme::focus, width));
    painter->setBrush(tint ? QColor(255, 255, 255, 14) : QColor(Qt::transparent));
    // The stroke straddles its path: at width 2, an inset of 1 keeps it inside `rect`, with outer
    // corners of radius + 1.
    const qreal half = width / 2.0;
    painter->drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
    painter->restore();
}

} // namespace focusring
