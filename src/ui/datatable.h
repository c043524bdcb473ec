#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>

#include <functional>

// The colour of row `row` (counted from 0) of a striped table: opaque #323645 at opacity 0.6 when
// the row is odd and 0.5 when it is even, so the first row has 0.5.
QColor alternateRowColor(int row);

// The buttons of a row's "Action" cell, painted by the delegate (never a widget per row).
enum class TableAction {
    Edit, // green, edit icon
    Delete, // red, delete icon
    View, // green, eye icon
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
    // Which rows offer their buttons (all unless a page says otherwise: a row whose record has no
    // id has nothing to edit or delete, so its action cell stays empty).
    void setRowHasActions(std::function<bool(int row)> hasActions);
    bool rowHasActions(int row) const { return !rowHasActions_ || rowHasActions_(row); }

    void setRows(const QList<QStringList> &rows);
    void setRowSource(int rowCount, CellText cellText);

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

private:
    QStringList headers_;
    QList<TableAction> actions_;
    std::function<bool(int row)> rowHasActions_;
    QList<QStringList> rows_;
    CellText cellText_;
    int rowCount_ = 0;
    bool striped_ = false;
    QColor textColor_;
    QHash<int, Qt::Alignment> alignments_;
};

// Paints the cells: plain text, the row colour, the action buttons of the last column, and the
// pictures of image columns (loaded through ImageLoader, painted when they arrive).
class DataTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int buttonSize = 30;
    static constexpr int buttonGap = 10;
    static constexpr int iconSize = 19;

    explicit DataTableDelegate(QObject *parent = nullptr);

    // Where button `index` of `count` stands in an action cell.
    static QRect buttonRect(const QRect &cell, int index, int count, Qt::Orientation orientation);

    void setActionOrientation(Qt::Orientation orientation) { orientation_ = orientation; }
    Qt::Orientation actionOrientation() const { return orientation_; }
    void setImageColumn(int column, const QSize &size) { imageColumns_.insert(column, size); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

protected:
    // The stripes are filled across the whole cell by paint(); the style draws only the text.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

Q_SIGNALS:
    void actionClicked(int row, TableAction action);
    // A picture of an image column has arrived: the view repaints.
    void imageArrived();

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
    QHash<int, QSize> imageColumns_;
    mutable QSet<QUrl> requested_; // pictures asked for and not arrived yet
};

// The data table of the list pages: white header labels, plain-text cells, an optional "Action"
// column with green edit and red delete buttons, optional stripes, and scrolling in the
// direction the page chooses.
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
    // Cells of `column` hold a picture address; the picture is drawn at `size`.
    void setImageColumn(int column, const QSize &size);

    // The colour of the column labels (white unless a list says otherwise).
    void setHeaderColor(const QColor &color);
    QColor headerColor() const { return headerColor_; }
    // Every row this high (48 unless a list says otherwise); never lower than a row's buttons
    // or pictures need.
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;

    // Where a row's button stands in viewport coordinates (empty when not shown).
    QRect actionButtonRect(int row, TableAction action) const;

Q_SIGNALS:
    void editClicked(int row);
    void deleteClicked(int row);
    void viewClicked(int row);
    void actionClicked(int row, TableAction action);

private:
    void fitColumns();
    void fitHeight();

    DataTableModel *model_;
    DataTableDelegate *delegate_;
    void styleHeader();

    Qt::Orientation scrolling_ = Qt::Horizontal;
    int columnSpacing_ = -1;
    bool showsAllRows_ = false;
    QColor headerColor_ {Qt::white};
};
