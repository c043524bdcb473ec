#include "ui/plaintooltip.h"

#include "core/textform.h"

#include <QPoint>
#include <QToolTip>

namespace plaintooltip {

// A run of this many characters without a break (a figure, a name without spaces) is given a
// place to break: a rich tooltip wraps only where a line may break, and a run of 1,000 digits
// stood on one line across and past the screen.
constexpr int longestRun = 40;

QString bounded(const QString &whole)
{
    return screenText(whole, maxLength);
}

void show(const QPoint &globalPos, const QString &whole)
{
    if (whole.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QString shown = bounded(whole);
    QString breakable;
    breakable.reserve(shown.size() + shown.size() / longestRun);
    int run = 0;
    for (const QChar c : shown) {
        // Never inside a character (between the halves of a surrogate pair) or before a mark
        // that belongs to the letter before it.
        if (run >= longestRun && !c.isLowSurrogate() && !c.isMark()) {
            breakable.append(QChar(0x200B)); // a zero-width space: a break, nothing drawn
            run = 0;
        }
        breakable.append(c);
        run = c.isSpace() ? 0 : run + 1;
    }
    // The service's text is shown as it stands: a tooltip takes text that looks like markup for
    // rich text, so it goes out escaped, its spaces and line breaks kept.
    QToolTip::showText(globalPos,
        QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(breakable.toHtmlEscaped()),
        nullptr);
}

} // namespace plaintooltip
