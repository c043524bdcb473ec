/*
 * Registers the bundled icon faces and turns their glyphs into fonts, painted text or icons.
 * icon() draws through paint(), which takes its font from font(), and that asks family() for the
 * name, so the first use of any of them registers the faces.
 */
#include "ui/icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QResource>

namespace Icons {

namespace {

QString family(Face face)
{
    // Both statics are set by the first call, whichever face it asks for. An empty name left by a
    // failure is kept for the rest of the run.
    static const QString solid = addFontResource(
        QStringLiteral(":/fonts/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf"));
    static const QString regular = addFontResource(
        QStringLiteral(":/fonts/@fortawesome/fontawesome-free/webfonts/fa-regular-400.ttf"));
    return face == Face::Solid ? solid : regular;
}

QString glyphText(char32_t glyph)
{
    return QString::fromUcs4(&glyph, 1);
}

} // namespace

QString addFontResource(const QString &resource)
{
    const QResource stored(resource);
    QByteArray bytes;
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression) {
        // Resources live as long as the program, so the font database may keep pointing there.
        bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), stored.size());
    } else {
        // A compressed resource has to be unpacked first, which QFile does while reading. If it
        // cannot be opened, `bytes` stays empty and the result is an empty name.
        QFile file(resource);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    const int id = bytes.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

void registerFaces()
{
    family(Face::Solid); // registers both
}

QFont font(Face face, int pixelSize)
{
    QFont f(family(face));
    // QFont refuses a pixel size of zero or less, which an empty rectangle in paint() would
    // otherwise lead to.
    f.setPixelSize(qMax(1, pixelSize));
    // Both faces share one family name; the weight picks the face.
    f.setWeight(face == Face::Solid ? QFont::Black : QFont::Normal);
    // Without this, a glyph the face lacks would be taken from some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paint(QPainter *painter, const QRect &rect, char32_t glyph, const QColor &color, Face face)
{
    painter->save();
    // The shorter side sets the size: a 40 x 24 rectangle gets a 24 pixel glyph, centred.
    painter->setFont(font(face, qMin(rect.width(), rect.height())));
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, glyphText(glyph));
    painter->restore();
}

QIcon icon(char32_t glyph, const QColor &color, int size, Face face)
{
    QIcon result;
    // One pixmap for plain screens and one for double density: size 16 gives 16 and 32 device
    // pixels.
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
