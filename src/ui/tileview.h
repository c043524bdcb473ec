#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QList>
#include <QRect>

// How a tile is drawn: a rounded box in the colour of its Qt::BackgroundRole, its
// Qt::DisplayRole in bold, centred in white and ending in an ellipsis where the tile ends (the
// whole text in its tooltip), and the texts of TileView::ButtonsRole as buttons one above the
// other along its foot, in the look of the program's filled buttons (buttonlook.h): card colour,
// lighter under the mouse, darker while pressed, a ring in the focus colour on the button that
// holds the keyboard focus.
class TileDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    static constexpr int radius = 12;
    static constexpr int buttonHeight = 26;

    // Which of a tile's buttons stands under the mouse, is held down, or has the focus (-1: none).
    struct Marks {
        int hovered = -1;
        int pressed = -1;
        int focused = -1;
        bool tileFocused = false; // a tile without buttons that has the focus: the ring is its own
    };

    using QAbstractItemDelegate::QAbstractItemDelegate;

    // Where each of `count` buttons stands in a tile at `tile`, from the top one down.
    static QList<QRect> buttonRects(const QRect &tile, int count);

    void paintTile(QPainter *painter, const QRect &tile, const QModelIndex &index,
        const QFont &font, const Marks &marks) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
};

// A grid of equal tiles drawn from the rows of a list model: a number of columns across the
// width, every tile `aspect` times as wide as it is high, `spacing` pixels between the tiles and
// around them, scrolling down. Only the tiles in view are painted (TileDelegate): nothing is kept
// per tile, so a model of any length costs the view nothing, and no tile is a widget.
//
// A tile's buttons (ButtonsRole, a QStringList) are pressed by a click (press and release on the
// same button) or from the keyboard: the arrows, Home, End and the page keys move the current
// tile; Tab and Shift+Tab go from one of its buttons to the other and then on out of the view;
// Return, Enter and Space press the focused button, which shows the focus ring while the view
// holds the focus. Either way buttonClicked() tells the row and the button.
class TileView : public QAbstractItemView {
    Q_OBJECT
public:
    // The texts of a tile's buttons, from the top one down (none: no buttons).
    static constexpr int ButtonsRole = Qt::UserRole + 100;

    explicit TileView(double aspect, int spacing, QWidget *parent = nullptr);

    // At least 1.
    void setColumns(int columns);
    int columns() const { return columns_; }
    double aspect() const { return aspect_; }

    // Where tile `row` stands, in viewport coordinates (scrolled with the view).
    QRect tileRect(int row) const;
    // Where button `button` of tile `row` stands, in viewport coordinates; empty when the tile has
    // no such button.
    QRect buttonRect(int row, int button) const;
    // The button of the current tile that Return, Enter and Space press.
    int focusedButton() const { return focused_; }

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void keyboardSearch(const QString &) override { }
    void reset() override;

Q_SIGNALS:
    void buttonClicked(int row, int button);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override { }
    QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Hit {
        int row = -1;
        int button = -1;
        bool operator==(const Hit &) const = default;
    };
    Hit hitAt(const QPoint &point) const;
    int buttonCount(int row) const;
    double tileWidth() const;
    int tileHeight() const;
    int contentHeight() const;
    void updateTile(int row);
    void keepCurrentInView();
    void setHovered(const Hit &hit);

    double aspect_;
    int spacing_;
    int columns_ = 4;
    int focused_ = 0;
    Hit hovered_;
    Hit pressed_;
};
