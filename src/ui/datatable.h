#pragma once

#include "ui/pressgate.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>

#include <functional>
#include <optional>

class QVariantAnimation;

// The colour of row `row` (counted from 0) of a striped table: opaque #323645 at opacity 0.6 when
// the row is odd and 0.5 when it is even, so the first row has 0.5.
QColor alternateRowColor(int row);

// The buttons of a row's "Action" cell, painted by the delegate (never a widget per row).
enum class TableAction {
    Edit, // green, edit icon
    Delete, // red, delete icon
    View, // green, eye icon
    Text, // a raised blue button whose text each row gives (ActionCell::text)
};

// What a row's "Action" cell shows: its buttons or none (a record without an id), and which of
// them stand as a turning spinner while their request runs (they take no press then).
struct ActionCell {
    bool shown = true;
    QList<TableAction> busy;
    QString text; // the text of a TableAction::Text button
};

// The model of the list pages' tables: column headers and plain cell texts, fed with whole rows
// or with a function that gives a cell's text on demand (nothing is copied then, so a list of
// any length costs nothing until its rows are shown). With actions, a last column "Action"
// holds the row's buttons.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellText = std::function<QString(int row, int column)>;

    explicit DataTableModel(QObject *parent = nullptr);

    // The data columns; "Action" is added after them while there are actions.
    void setHeaders(const QStringList &headers);
    void setActions(const QList<TableAction> &actions);
    QList<TableAction> actions() const { return actions_; }
    // The column of the buttons, or -1 when there are none.
    int actionColumn() const { return actions_.isEmpty() ? -1 : int(headers_.size()); }
    void setRows(const QList<QStringList> &rows);
    void setRowSource(int rowCount, CellText cellText);

    // The action cell of each row; without it every row shows all its buttons. A row whose record
    // has no id has nothing to act on, so its cell is not shown (stays empty).
    using ActionCells = std::function<ActionCell(int row)>;
    void setActionCells(ActionCells cells);
    ActionCell actionCell(int row) const;
    // The action cells changed (a request started or ended): repaints them.
    void refreshActionCells();

    // A tick box at the start of each row's first cell (a choice of rows, as the new menu's
    // items): `ticked(row)` says whether the row is ticked, or nothing for a row that cannot be
    // ticked (no box); a click on a box calls `toggled(row, ticked)`, and the box shows what
    // `ticked` says afterwards, so the page keeps the choice. Empty functions: no boxes.
    void setTicks(std::function<std::optional<bool>(int row)> ticked,
        std::function<void(int row, bool ticked)> toggled);
    // Whether the rows carry tick boxes: the ticks are then a choice the form sends.
    bool hasTicks() const { return bool(ticked_); }

    // Rows coloured by alternateRowColor (off by default: rows are transparent).
    void setStriped(bool striped);
    bool isStriped() const { return striped_; }
    // Cell texts are white unless a page says otherwise.
    void setTextColor(const QColor &color);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    std::optional<bool> tickOf(const QModelIndex &index) const;

    std::function<std::optional<bool>(int row)> ticked_;
    std::function<void(int row, bool ticked)> toggled_;
    QStringList headers_;
    QList<TableAction> actions_;
    QList<QStringList> rows_;
    CellText cellText_;
    ActionCells actionCells_;
    int rowCount_ = 0;
    bool striped_ = false;
    QColor textColor_;
    QHash<int, Qt::Alignment> alignments_;
};

// What an image column shows where it has no picture to show.
enum class MissingImage {
    // Nothing while the address is empty, the error icon when the load fails or the address is
    // refused.
    ErrorIcon,
    // placeholderImage for both: a photo may well be absent (the guide list).
    Placeholder,
};

// How an image column draws its pictures.
enum class ImageShape {
    // Filling the column's picture size, cropped to it.
    Cropped,
    // As high as the column's picture size, as wide as the picture's own shape asks (a picture
    // wider than that size is fitted inside it, whole): the food item list.
    OwnShape,
};

// Paints the cells: plain text, the row colour, the action buttons of the last column, and the
// pictures of image columns (loaded through ImageLoader, painted when they arrive). A text cell
// shows its text as screenText gives it (no direction overrides) and ends in an ellipsis where
// the column ends; a text column is never wider than 400 pixels, so a long text from the service
// cannot push the other columns and the buttons off the page. A hover over a cell whose text is
// cut shows the whole text in the program's plain tooltip (plaintooltip::show, bounded); over a
// cell shown whole, none.
class DataTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int buttonSize = 30;
    static constexpr int buttonGap = 10;
    static constexpr int iconSize = 19;

    explicit DataTableDelegate(QObject *parent = nullptr);

    // Where button `index` of `count` icon buttons stands in an action cell.
    static QRect buttonRect(const QRect &cell, int index, int count, Qt::Orientation orientation);
    // Where each button of `actions` stands in an action cell, in order; a Text button is as wide
    // as `text` in `metrics` and some padding.
    QList<QRect> buttonRects(const QRect &cell, const QList<TableAction> &actions,
        const QString &text, const QFontMetrics &metrics) const;
    // The turn of the spinners of busy buttons, in degrees.
    void setSpinnerAngle(int degrees) { spinnerAngle_ = degrees; }

    void setActionOrientation(Qt::Orientation orientation) { orientation_ = orientation; }
    Qt::Orientation actionOrientation() const { return orientation_; }
    void setImageColumn(int column, const QSize &size,
        MissingImage missing = MissingImage::ErrorIcon, ImageShape shape = ImageShape::Cropped)
    {
        imageColumns_.insert(column, {size, missing, shape});
    }
    // What the image cell `index` shows now, at the size it is drawn: its picture, the error icon
    // or the placeholder; a null pixmap while the picture loads (or, with
    // MissingImage::ErrorIcon, without an address).
    QPixmap cellPicture(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    // Whether text cell `index`, laid out in `option` as its view lays it out, paints its text cut
    // short: ending in an ellipsis, or with lines of it left out.
    bool cutsText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

protected:
    // The stripes are filled across the whole cell by paint(); the style draws only the text.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

Q_SIGNALS:
    void actionClicked(int row, TableAction action);
    // A picture of an image column has arrived: the view repaints.
    void imageArrived();

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
    int spinnerAngle_ = 0;
    struct ImageColumn {
        QSize size;
        MissingImage missing;
        ImageShape shape;
    };
    QHash<int, ImageColumn> imageColumns_;
    mutable QSet<QUrl> requested_; // pictures asked for and not arrived yet
};

// The data table of the list pages: white header labels, plain-text cells, an optional "Action"
// column with green edit and red delete buttons, optional stripes, and scrolling in the
// direction the page chooses. A second press of the same row's button within half a second of
// the one before is dropped (PressGate).
//
// The keyboard: the table is one stop of Tab, and Tab and Shift+Tab go on out of it; a click on a
// row gives it the focus on that row, as Tab would (a click beside the rows does not). While it
// holds the focus its current row shows the focus ring (the whole table shows it while it has no
// row in view); the arrows, the page keys, Home and End move that row. Return and keypad Enter
// press the row's first button other than delete (its edit or view button), Delete presses its
// delete button, Space ticks a row that has a tick box; a key does nothing on a row without that
// button, without buttons (no id) or whose button is busy, and a key held down presses once. Keys
// and clicks go through the same PressGate.
//
//     auto *table = new DataTable;
//     table->setColumns({"Type"});
//     table->setStriped(true);
//     table->setRowSource(list.size(), [list](int row, int) { return list[row].type; });
//     connect(table, &DataTable::editClicked, this, ...);
class DataTable : public QTableView {
    Q_OBJECT
public:
    explicit DataTable(QWidget *parent = nullptr);

    DataTableModel *tableModel() const { return model_; }
    DataTableDelegate *tableDelegate() const { return delegate_; }

    void setColumns(const QStringList &headers,
        const QList<TableAction> &actions = {TableAction::Edit, TableAction::Delete});
    void setRows(const QList<QStringList> &rows);
    void setRowSource(int rowCount, DataTableModel::CellText cellText);
    void setStriped(bool striped) { model_->setStriped(striped); }

    // Horizontal (the default): columns keep the width of their contents and the table scrolls
    // sideways when they do not fit. Vertical: the columns share the width and only rows scroll.
    void setScrolling(Qt::Orientation orientation);
    Qt::Orientation scrolling() const { return scrolling_; }
    // On: the table is as high as its header and all its rows and never scrolls vertically
    // itself, for a page that scrolls as a whole. Off (the default): it scrolls its rows.
    void setShowsAllRows(bool showsAll);
    bool showsAllRows() const { return showsAllRows_; }
    // Columns at the width of their contents plus `spacing` pixels, and no sideways scrolling
    // (what does not fit is cut off); a negative spacing restores setScrolling's columns.
    void setColumnSpacing(int spacing);
    int columnSpacing() const { return columnSpacing_; }
    // Buttons side by side (default) or one above the other.
    void setActionOrientation(Qt::Orientation orientation);
    // Cells of `column` hold a picture address; the picture is drawn at `size` (cropped, or in
    // its own shape within it: `shape`), and `missing` says what stands where there is none.
    void setImageColumn(int column, const QSize &size,
        MissingImage missing = MissingImage::ErrorIcon, ImageShape shape = ImageShape::Cropped);
    // The height of the column labels' row (56 unless a list says otherwise).
    void setHeaderHeight(int height);

    // The colour of the column labels (white unless a list says otherwise).
    void setHeaderColor(const QColor &color);
    QColor headerColor() const { return headerColor_; }
    // Every row this high (48 unless a list says otherwise); never lower than a row's buttons
    // or pictures need.
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;

    // Where a row's button stands in viewport coordinates (empty when not shown).
    QRect actionButtonRect(int row, TableAction action) const;

    // Whether the Delete key presses a row's delete button: on (the default) where the page asks
    // before it deletes; off where its delete sends at once, so that no stray key deletes.
    void setDeleteKey(bool on) { deleteKey_ = on; }
    bool deleteKey() const { return deleteKey_; }

    // Whether pressing the table and dragging sideways scrolls it (with the mouse or by touch); a
    // press that drags presses no button. Off by default.
    void setDragScrolling(bool on) { dragScrolling_ = on; }
    bool dragScrolling() const { return dragScrolling_; }
    // Whether a busy button's spinner is turning now.
    bool isSpinning() const;

    // The row the keys stand on, or -1. It stays on its row (or the last one) when the rows are
    // set again, so a reload of the list does not send the keys back to the top.
    int currentRow() const;
    // Where the focus ring stands now, in viewport coordinates: the current row in view, else the
    // whole viewport; empty while the table has not the focus.
    QRect focusRingRect() const;

Q_SIGNALS:
    void editClicked(int row);
    void deleteClicked(int row);
    void viewClicked(int row);
    void actionClicked(int row, TableAction action);

protected:
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // No jump to a row by its first letters: it would read the texts of a whole long list.
    void keyboardSearch(const QString &) override { }

private:
    // A press of row `row`'s button, by a click or a key: through the gate, then the signals.
    void press(int row, TableAction action);
    // A key's press of `action` on the current row, where that row shows it and it is not busy.
    void pressOnCurrentRow(TableAction action);
    // Sets the current row without scrolling to it.
    void placeCurrent(int row, int column);
    // A table shown at its full height scrolls nothing itself: the page around it brings the
    // current row into view.
    void showCurrentInPage();
    void fitColumns();
    void fitHeight();
    void styleHeader();
    // Turns the spinners while a row on screen has a busy button.
    void updateSpinning();

    DataTableModel *model_;
    DataTableDelegate *delegate_;
    Qt::Orientation scrolling_ = Qt::Horizontal;
    int columnSpacing_ = -1;
    bool showsAllRows_ = false;
    QColor headerColor_ {Qt::white};
    QVariantAnimation *spin_;
    bool dragScrolling_ = false;
    bool deleteKey_ = true;
    QPoint dragStart_;
    int dragStartValue_ = 0;
    bool dragPressed_ = false;
    bool dragging_ = false;
    PressGate actionPresses_;
    int lastPressRow_ = -1;
    TableAction lastPressAction_ = TableAction::Edit;
    // The current cell while the rows are set again (a model reset forgets it).
    int keptRow_ = -1;
    int keptColumn_ = 0;
};
