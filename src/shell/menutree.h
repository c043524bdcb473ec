#pragma once

#include "ui/pagetable.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The icon of a menu row or panel: one of the menu pictures of ThemeProvider, named by its file
// under "images/icon2/", or a glyph of the icon font.
struct MenuIcon {
    enum class Kind { Picture, ListGlyph, BuildingGlyph };
    Kind kind = Kind::Picture;
    QString asset; // Picture: the file name, e.g. "New-2.png"
    bool white = false; // glyphs: white instead of the theme's default icon colour

    static MenuIcon picture(const QString &asset) { return {Kind::Picture, asset, false}; }
    static MenuIcon list(bool white) { return {Kind::ListGlyph, {}, white}; }
    static MenuIcon building() { return {Kind::BuildingGlyph, {}, false}; }
};

// A row: tapping it shows `page` (a class name in the table of pages) with `argument` in the
// work area.
struct MenuRow {
    QString title;
    MenuIcon icon;
    QString page;
    QVariant argument; // the department code of the daily-cost pages, else empty
};

// A collapsible panel. Its body holds rows, then at most one list of panels, then more rows.
struct MenuPanel {
    QString title;
    QString value; // identifies the open panel within its own list
    MenuIcon icon;
    // 0: always shown. k > 0: shown only when the sign-in box grants permission k (its entry k
    // holds the integer k, or its entry "1" holds 1).
    int permission = 0;
    QList<MenuRow> leadingRows;
    QList<MenuPanel> panels;
    QList<MenuRow> trailingRows;
};

// The fixed tree of the navigation menu: the same for every user; the permission gates decide
// what is shown.
class MenuTree {
public:
    // The six groups, in display order.
    static const QList<MenuPanel> &groups();
    // The row above the groups.
    static const MenuRow &dashboard();

    // The position among ThemeProvider's pictures of the menu picture `asset` (its 30- or
    // 25-high version, never a dashboard tile); -1 when there is none.
    static int pictureIndex(const QString &asset);

    // Every row of `panels` and their panels, depth first, in display order.
    static QList<MenuRow> rows(const QList<MenuPanel> &panels);

    // Whether a row that the menu shows to a user who holds the permissions `granted` says yes
    // to opens `page` (its name and argument), the dashboard row included.
    static bool reaches(const PageDescriptor &page, const std::function<bool(int permission)> &granted);
};
