#pragma once

#include <QString>

class QPoint;

// The tooltip that shows a text from the service whole where a label, a table cell or a
// drop-down cuts it short: the program's plain one, in the tooltip's own colours, and bounded.
namespace plaintooltip {

// The most characters of a text a tooltip shows: a name of 100,000 characters filled the
// screen's height with its tooltip, and still could not be read to its end.
constexpr qsizetype maxLength = 1000;

// What a tooltip shows of `whole`: as screenText gives it (no direction controls), its first
// maxLength characters and "…" when it is longer.
QString bounded(const QString &whole);

// Shows `whole` (bounded) at `globalPos` as the program's plain tooltip, or hides the tooltip
// when `whole` is empty. It is shown for no widget: Qt styles the tooltip of a widget with the
// style sheets of that widget and of all its parents, and one that colours its text white
// ("color: white") made the tooltip white on pale yellow. A text that looks like markup is shown
// as it stands, its spaces and line breaks kept, and a long run without a space may break
// anywhere, so the tooltip stays within the screen's width. It goes when the mouse leaves the
// widget under it.
void show(const QPoint &globalPos, const QString &whole);

} // namespace plaintooltip
