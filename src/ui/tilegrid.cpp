/*
 * Lays child widgets out in equal columns by setting their geometry directly, with no QLayout.
 * Each change of tiles or columns calls updateGeometry, so the layout around asks heightForWidth
 * again, then place, which repeats the same tile height formula so that rows and reported height
 * agree.
 */
#include "ui/tilegrid.h"

TileGrid::TileGrid(double aspect, int spacing, QWidget *parent)
    : QWidget(parent)
    , aspect_(aspect)
    , spacing_(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::addTile(QWidget *tile)
{
    tile->setParent(this);
    tiles_.append(tile);
    tile->show();
    updateGeometry();
    place();
}

void TileGrid::setTiles(const QList<QWidget *> &tiles)
{
    // The former tiles are deleted first, so the new list must hold none of them.
    qDeleteAll(tiles_);
    tiles_ = tiles;
    for (QWidget *tile : tiles_) {
        tile->setParent(this);
        tile->show();
    }
    updateGeometry();
    place();
}

void TileGrid::setColumns(int columns)
{
    if (columns == columns_ || columns < 1)
        return;
    columns_ = columns;
    updateGeometry();
    place();
}

int TileGrid::heightForWidth(int width) const
{
    if (tiles_.isEmpty())
        return 0;
    const double tileWidth = double(width - (columns_ - 1) * spacing_) / columns_;
    const int tileHeight = qMax(1, int(tileWidth / aspect_));
    const int rows = (int(tiles_.size()) + columns_ - 1) / columns_;
    return rows * tileHeight + (rows - 1) * spacing_;
}

QSize TileGrid::sizeHint() const
{
    return {600, heightForWidth(600)};
}

void TileGrid::resizeEvent(QResizeEvent *)
{
    place();
}

void TileGrid::place()
{
    const double tileWidth = double(width() - (columns_ - 1) * spacing_) / columns_;
    const int tileHeight = qMax(1, int(tileWidth / aspect_));
    for (int i = 0; i < tiles_.size(); ++i) {
        const int row = i / columns_;
        const int column = i % columns_;
        // Both edges are rounded from exact positions, so errors do not add up: width 100, 3
        // columns and spacing 10 give tiles 27, 26 and 27 wide, ending at 100.
        const int x = qRound(column * (tileWidth + spacing_));
        const int nextX = qRound((column + 1) * (tileWidth + spacing_) - spacing_);
        tiles_[i]->setGeometry(x, row * (tileHeight + spacing_), nextX - x, tileHeight);
    }
}
