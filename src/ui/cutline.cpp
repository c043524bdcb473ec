/*
 * Draws one line of text cut with an ellipsis to fit its area: the text's own direction decides
 * how it runs, and the painter's layout direction decides which side it stands on.
 */
#include "ui/cutline.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStyle>

namespace cutline {

Qt::LayoutDirection directionOf(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

int directionFlag(const QString &text)
{
    return directionOf(text) == Qt::RightToLeft ? Qt::TextForceRightToLeft
                                                : Qt::TextForceLeftToRight;
}

QString elided(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    if (cut == text || !cut.endsWith(QChar(0x2026)))
        return cut;
    // The direction of the last letter shown that has one.
    for (qsizetype i = cut.size() - 2; i >= 0; --i) {
        // The ellipsis has no direction of its own; an invisible mark after it, matching the last
        // letter, keeps it beside that letter. Digits and spaces are passed over.
        switch (cut.at(i).direction()) {
        case QChar::DirL:
            return cut + QChar(0x200E);
        case QChar::DirR:
        case QChar::DirAL:
            return cut + QChar(0x200F);
        default:
            break;
        }
    }
    return cut;
}

void draw(QPainter *painter, const QRect &area, Qt::Alignment alignment, const QString &text)
{
    painter->drawText(area,
        int(QStyle::visualAlignment(painter->layoutDirection(), alignment)) | Qt::TextSingleLine
            | directionFlag(text),
        elided(text, painter->fontMetrics(), area.width()));
}

} // namespace cutline
