/*
 * Hands out fonts, pixmaps and icons made from the bundled faces. The icon faces come from Icons,
 * the hand-drawn text face is registered here, and load() stores the family names in one static
 * record that the getters read after calling it. Drawing goes straight to Icons, which registers
 * its faces by itself.
 */
#include "ui/iconfont.h"

#include "core/console.h"
#include "ui/icons.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

struct Families {
    bool loaded = false;
    QString solid;
    QString regular;
    QString balsamiq;
};

Families &families()
{
    static Families f;
    return f;
}

QString addFont(const QString &resource)
{
    const QString family = Icons::addFontResource(resource);
    if (family.isEmpty())
        console() << "font could not be registered:" << resource;
    return family;
}

} // namespace

bool IconFont::load()
{
    Families &f = families();
    if (!f.loaded) {
        // Set before the work and whatever its outcome, so a face that failed is not tried again
        // and later calls return the same answer.
        f.loaded = true;
        // The icon faces are registered once for the whole program, by the shared icon helper.
        f.solid = Icons::font(Icons::Face::Solid, 16).family();
        // Only the family name is read from this font, so the size passed has no effect.
        f.regular = Icons::font(Icons::Face::Regular, 16).family();
        const QString bs = QStringLiteral(":/fonts/@fontsource/balsamiq-sans/files/");
        f.balsamiq = addFont(bs + QStringLiteral("balsamiq-sans-latin-400-normal.woff"));
        // The bold file is registered even when the regular one succeeded, so that balsamiq() has
        // a real face for heavier weights. Its failure alone is logged but does not make load()
        // return false.
        const QString bold = addFont(bs + QStringLiteral("balsamiq-sans-latin-700-normal.woff"));
        if (f.balsamiq.isEmpty())
            f.balsamiq = bold;
    }
    return !f.solid.isEmpty() && !f.regular.isEmpty() && !f.balsamiq.isEmpty();
}

QString IconFont::solidFamily()
{
    load();
    return families().solid;
}

QString IconFont::regularFamily()
{
    load();
    return families().regular;
}

QString IconFont::balsamiqFamily()
{
    load();
    return families().balsamiq;
}

QFont IconFont::font(Glyph glyph, int pixelSize)
{
    load();
    return Icons::font(glyph.solid ? Icons::Face::Solid : Icons::Face::Regular, pixelSize);
}

QFont IconFont::balsamiq(int pointSize, int weight)
{
    QFont font = QGuiApplication::font();
    const QString family = balsamiqFamily();
    if (!family.isEmpty())
        font.setFamilies({family});
    // Zero or less keeps the application's own size.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QPixmap IconFont::pixmap(Glyph glyph, const QColor &color, int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    // Set before the painter is opened, so that it works in logical pixels: size 16 at ratio 2
    // gives 32 x 32 device pixels, still painted as 0 to 16.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Icons::paint(&painter, QRect(0, 0, size, size), glyph.codePoint, color,
        glyph.solid ? Icons::Face::Solid : Icons::Face::Regular);
    return pixmap;
}

QIcon IconFont::icon(Glyph glyph, const QColor &color, int size)
{
    return Icons::icon(
        glyph.codePoint, color, size, glyph.solid ? Icons::Face::Solid : Icons::Face::Regular);
}
