#pragma once

#include <QRect>

#include <functional>

class QPainter;

// Qt's raster engine hands a fill of more than about a hundred spans (an antialiased shape a few
// dozen rows tall) to its pool of threads and waits for them. For shapes the size of a form field
// the hand-over costs more than the fill, and the first one starts the pool's threads: at start-up
// that was a tenth of the time to the sign-in frame. paintInBands runs `paint` once for each band
// of a few device rows of `area` (logical coordinates), clipped to it, so that each fill stays on
// the painting thread. The pixels are the same, as a clip only limits which rows are filled. Bands
// need whole-number pixel ratios and a painter without a scaling or rotating transform (a band's
// edges must fall on device rows); otherwise `paint` runs once, unclipped. `paint` must leave the
// painter's clip alone.
void paintInBands(QPainter &painter, const QRect &area, const std::function<void()> &paint);

// Whether `ratio` is a whole number of device pixels per logical pixel (1, 2, 3...): there logical
// rows and whole-pixel copies fall on device pixels.
bool isWholePixelRatio(qreal ratio);
