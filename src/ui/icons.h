#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QPainter;
class QRect;

// Icons drawn from the bundled icon font (Font Awesome 5 Free), so that every icon of the
// program scales and takes any colour.
namespace Icons {

enum class Face { Solid, Regular };

namespace Glyph {
constexpr char32_t Edit = 0xF044;
constexpr char32_t Delete = 0xF1F8;
constexpr char32_t Eye = 0xF06E;
constexpr char32_t EyeSlash = 0xF070;
constexpr char32_t List = 0xF03A;
constexpr char32_t Building = 0xF1AD; // regular face
constexpr char32_t CaretDown = 0xF0D7;
constexpr char32_t Close = 0xF00D;
constexpr char32_t Check = 0xF00C;
constexpr char32_t Info = 0xF05A;
constexpr char32_t Success = 0xF058;
constexpr char32_t Warning = 0xF071;
constexpr char32_t Error = 0xF06A;
constexpr char32_t Inventory = 0xF46D; // clipboard-list
constexpr char32_t User = 0xF007;
} // namespace Glyph

// The icon font at `pixelSize` (registered on first use).
QFont font(Face face, int pixelSize);
// Registers the font file compiled in at `resource` with the application and returns its first
// family name (empty when it cannot be registered). A resource stored uncompressed is handed over
// where it lies in the program, not copied.
QString addFontResource(const QString &resource);
// Registers both icon faces now (else the first icon does). Registering a face empties the
// toolkit's font caches: start-up does it before any text is laid out.
void registerFaces();
QIcon icon(char32_t glyph, const QColor &color, int size, Face face = Face::Solid);
void paint(QPainter *painter, const QRect &rect, char32_t glyph, const QColor &color,
    Face face = Face::Solid);

} // namespace Icons
