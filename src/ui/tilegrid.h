#pragma once

#include <QList>
#include <QWidget>

// A grid of tiles of one shape: a number of columns, a spacing between tiles, and every tile
// `aspect` times as wide as it is high: the dashboard's few picture tiles. (What grows with the
// hotel, the room board's rooms, is painted by a TileView instead: no widget per tile.)
// Tiles are placed by hand, so a change of width or columns only moves them. The grid does not
// scroll by itself: its height follows its width (heightForWidth), so a scroll area or a layout
// around it gives it the height its rows need.
class TileGrid : public QWidget {
    Q_OBJECT
public:
    explicit TileGrid(double aspect, int spacing = 10, QWidget *parent = nullptr);

    void addTile(QWidget *tile);
    // Replaces the tiles: the former ones are deleted, the new ones taken over.
    void setTiles(const QList<QWidget *> &tiles);
    QList<QWidget *> tiles() const { return tiles_; }
    // At least 1.
    void setColumns(int columns);
    int columns() const { return columns_; }
    double aspect() const { return aspect_; }
    int spacing() const { return spacing_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    double aspect_;
    int spacing_;
    QList<QWidget *> tiles_;
    int columns_ = 4;
};
