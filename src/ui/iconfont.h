#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The fonts bundled with the program: the Font Awesome icon faces (solid and regular, registered
// once for the whole program by Icons, see icons.h) and Balsamiq Sans, the hand-drawn face of the
// menu and the dashboard tiles. They are compiled in as resources, so nothing is fetched at run
// time; they are registered with the application on first use. Should a face fail to register
// (it does not with the bundled files), the system's default face stands in and glyphs draw
// nothing.
class IconFont {
public:
    // A glyph: a code point of one of the two Font Awesome faces.
    struct Glyph {
        char32_t codePoint;
        bool solid; // the solid face, else the regular one
    };

    static constexpr Glyph list {0xF03A, true}; // the list of the menu's list rows
    static constexpr Glyph building {0xF1AD, false}; // the building of "Hall Category"
    static constexpr Glyph pencil {0xF303, true}; // the logo edit button

    // Registers the bundled faces (once; later calls return at once). True when all are there.
    static bool load();

    // The family names as registered (empty when a face could not be registered).
    static QString solidFamily();
    static QString regularFamily();
    static QString balsamiqFamily();

    // The icon face of `glyph` at `pixelSize`.
    static QFont font(Glyph glyph, int pixelSize);
    // Balsamiq Sans at the application's default size (or `pointSize` when given), falling back
    // to the default face when it is not there.
    static QFont balsamiq(int pointSize = -1, int weight = QFont::Normal);

    // The glyph drawn in `color` into a square of `size` logical pixels, sharp at `ratio`.
    static QPixmap pixmap(Glyph glyph, const QColor &color, int size, qreal ratio = 1.0);
    static QIcon icon(Glyph glyph, const QColor &color, int size);
};
