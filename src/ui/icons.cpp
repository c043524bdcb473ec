#include "ui/icons.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace Icons {

namespace {

QString family(Face face)
{
    static const QString solid = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    static const QString regular = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/@fortawesome/fontawesome-free/webfonts/fa-regular-400.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return face == Face::Solid ? solid : regular;
}

QString glyphText(char32_t glyph)
{
    return QString::fromUcs4(&glyph, 1);
}

} // namespace

QFont font(Face face, int pixelSize)
{
    QFont f(family(face));
    f.setPixelSize(qMax(1, pixelSize));
    // Both faces share one family name; the weight picks the face.
    f.setWeight(face == Face::Solid ? QFont::Black : QFont::Normal);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paint(QPainter *painter, const QRect &rect, char32_t glyph, const QColor &color, Face face)
{
    painter->save();
    painter->setFont(font(face, qMin(rect.width(), rect.height())));
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, glyphText(glyph));
    painter->restore();
}

QIcon icon(char32_t glyph, const QColor &color, int size, Face face)
{
    QIcon result;
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(&painter, QRect(0, 0, size, size), glyph, color, face);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace Icons
