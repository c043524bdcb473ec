#pragma once

#include <QRectF>

class QPainter;

// The program's focus ring, for the widgets that paint themselves (a table's current row, a
// picture tile): a 2-pixel line in theme::focus, the same ring buttonlook gives every button. It
// is drawn inside `rect` (its outer edge on the rect's edge), rounded by `radius`, over a light
// tint of the area when `tint` is on.
namespace focusring {

constexpr int width = 2;

void paint(QPainter *painter, const QRectF &rect, qreal radius, bool tint = false);

} // namespace focusring
