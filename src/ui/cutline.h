#pragma once

#include <QString>
#include <Qt>

class QFontMetrics;
class QPainter;
class QRect;

// One line of a text from the service cut to its room: "…" stands where the text ends as it is
// read. A right-to-left name (Arabic, Hebrew) is laid out in its own direction, so its mark
// stands at its left end, after its last word shown; laid out left to right, the mark stood at
// the right beside its first word, and the real cut at the left ended mid-word with no mark.
namespace cutline {

// The direction `text` reads in: its first strong letter's; left to right where it has none.
Qt::LayoutDirection directionOf(const QString &text);

// The text flag that lays `text` out in its own direction (Qt::TextForceRightToLeft or
// Qt::TextForceLeftToRight), for QPainter::drawText.
int directionFlag(const QString &text);

// `text` cut to `width` with "…" at its end where it is wider (QFontMetrics::elidedText, which
// cuts at the end in reading order), else `text` itself. Where the line is cut in a run of
// either direction, a mark of that direction follows "…" (U+200E or U+200F, which takes no room),
// so "…" goes with the words it ends: after a caption of the program's own ("ROOM NO: ") a
// right-to-left name cut short ends with its mark at its left end, just after the caption, and
// not at the right of the line beside the name's first word.
QString elided(const QString &text, const QFontMetrics &metrics, int width);

// Paints `text` in one line in `area` as elided() cuts it, laid out in its own direction
// (directionOf) and in the painter's font and pen. `alignment` stands as the painter's direction
// (the widget's) puts it, whatever the text's: a right-to-left name in a list keeps to its
// column's side.
void draw(QPainter *painter, const QRect &area, Qt::Alignment alignment, const QString &text);

} // namespace cutline
