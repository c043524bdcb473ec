#include "ui/bandedpaint.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

namespace {

// Device rows per band. The most spans a row of an antialiased rounded shape gives is about two
// per device pixel its curved edges cross in that row plus one; with corners of up to 24 device
// pixels' radius, twelve rows stay under the engine's hand-over point of 96 spans.
constexpr int bandDeviceRows = 12;

} // namespace

bool isWholePixelRatio(qreal ratio)
{
    return ratio >= 1.0 && qFuzzyCompare(ratio, qreal(qRound(ratio)));
}

void paintInBands(QPainter &painter, const QRect &area, const std::function<void()> &paint)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const bool translationOnly = painter.worldTransform().type() <= QTransform::TxTranslate
        && qFuzzyIsNull(painter.worldTransform().dy() - qRound(painter.worldTransform().dy()));
    if (!isWholePixelRatio(ratio) || !translationOnly || area.height() <= 0) {
        paint();
        return;
    }
    const int rows = qMax(1, bandDeviceRows / qRound(ratio));
    const bool clipped = painter.hasClipping();
    const QRegion earlier = clipped ? painter.clipRegion() : QRegion();
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        const QRect band(area.left(), top, area.width(), qMin(rows, area.bottom() + 1 - top));
        painter.setClipRect(band);
        if (clipped)
            painter.setClipRegion(earlier, Qt::IntersectClip);
        paint();
    }
    if (clipped)
        painter.setClipRegion(earlier);
    else
        painter.setClipping(false);
}
