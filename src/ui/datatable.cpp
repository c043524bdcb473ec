#include "ui/datatable.h"

#include "core/textform.h"
#include "ui/cutline.h"
#include "ui/focusring.h"
#include "ui/icons.h"
#include "ui/imageloader.h"
#include "ui/pagefocus.h"
#include "ui/plaintooltip.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int kRowHeight = 48;
constexpr int tableHeaderHeight = 56;
constexpr int cellPadding = 16;
constexpr int textButtonPadding = 14;
// A text column is never wider than this, whatever its texts: a long text from the service ends
// in an ellipsis at the column's edge instead of pushing the other columns and the buttons off
// the page.
constexpr int maxTextColumnWidth = 400;
// The most characters of a cell's text that are laid out. Far more than the widest column can
// show (the ellipsis comes sooner), and a text of 100,000 characters costs no more to paint or
// measure than a short one.
constexpr qsizetype maxCellTextLength = 1000;

QColor actionColor(TableAction action)
{
    return action == TableAction::Delete ? theme::deleteButton : theme::editButton;
}

char32_t actionGlyph(TableAction action)
{
    switch (action) {
    case TableAction::Edit:
        return Icons::Glyph::Edit;
    case TableAction::Delete:
        return Icons::Glyph::Delete;
    case TableAction::View:
        return Icons::Glyph::Eye;
    case TableAction::Text:
        break;
    }
    return Icons::Glyph::Edit;
}

QString actionName(TableAction action)
{
    switch (action) {
    case TableAction::Edit:
        return QStringLiteral("Edit");
    case TableAction::Delete:
        return QStringLiteral("Delete");
    case TableAction::View:
        return QStringLiteral("View");
    case TableAction::Text:
        break;
    }
    return {};
}

} // namespace

QColor alternateRowColor(int row)
{
    QColor color = theme::card;
    color.setAlphaF(row % 2 != 0 ? 0.6f : 0.5f);
    return color;
}

// ---- DataTableModel ------------------------------------------------------------------------

DataTableModel::DataTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , textColor_(theme::text)
{
}

void DataTableModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    headers_ = headers;
    endResetModel();
}

void DataTableModel::setActions(const QList<TableAction> &actions)
{
    beginResetModel();
    actions_ = actions;
    endResetModel();
}

void DataTableModel::setRows(const QList<QStringList> &rows)
{
    beginResetModel();
    rows_ = rows;
    cellText_ = nullptr;
    rowCount_ = int(rows_.size());
    endResetModel();
}

void DataTableModel::setRowSource(int rowCount, CellText cellText)
{
    beginResetModel();
    rows_.clear();
    cellText_ = std::move(cellText);
    rowCount_ = cellText_ ? qMax(0, rowCount) : 0;
    endResetModel();
}

void DataTableModel::setActionCells(ActionCells cells)
{
    actionCells_ = std::move(cells);
    refreshActionCells();
}

ActionCell DataTableModel::actionCell(int row) const
{
    if (!actionCells_ || row < 0 || row >= rowCount_)
        return {};
    return actionCells_(row);
}

void DataTableModel::refreshActionCells()
{
    const int column = actionColumn();
    if (rowCount_ > 0 && column >= 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount_ - 1, column));
}

void DataTableModel::setStriped(bool striped)
{
    if (striped_ == striped)
        return;
    striped_ = striped;
    if (rowCount_ > 0)
        Q_EMIT dataChanged(
            index(0, 0), index(rowCount_ - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void DataTableModel::setTextColor(const QColor &color)
{
    textColor_ = color;
    if (rowCount_ > 0)
        Q_EMIT dataChanged(
            index(0, 0), index(rowCount_ - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void DataTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    alignments_.insert(column, alignment);
}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers_.size()) + (actions_.isEmpty() ? 0 : 1);
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount_)
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (column == actionColumn()) {
            if (role == Qt::DisplayRole)
                return {};
            const ActionCell cell = actionCell(row);
            if (!cell.shown)
                return QString();
            QStringList names;
            for (TableAction action : actions_)
                names.append(action == TableAction::Text ? cell.text : actionName(action));
            return names.join(QStringLiteral(", "));
        }
        if (cellText_)
            return cellText_(row, column);
        if (row < rows_.size() && column < rows_.at(row).size())
            return rows_.at(row).at(column);
        return QString();
    case Qt::CheckStateRole:
        if (const std::optional<bool> tick = tickOf(index))
            return *tick ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return textColor_;
    case Qt::BackgroundRole:
        if (striped_)
            return alternateRowColor(row);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignments_.value(column, Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        if (section < headers_.size())
            return headers_.at(section);
        if (section == actionColumn())
            return QStringLiteral("Action");
        return {};
    case Qt::ForegroundRole:
        return QColor(theme::text);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignments_.value(section, Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (tickOf(index))
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}

void DataTableModel::setTicks(std::function<std::optional<bool>(int row)> ticked,
    std::function<void(int row, bool ticked)> toggled)
{
    beginResetModel();
    ticked_ = std::move(ticked);
    toggled_ = std::move(toggled);
    endResetModel();
}

std::optional<bool> DataTableModel::tickOf(const QModelIndex &index) const
{
    if (!ticked_ || !index.isValid() || index.column() != 0 || index.row() >= rowCount_)
        return std::nullopt;
    return ticked_(index.row());
}

bool DataTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !tickOf(index) || !toggled_)
        return false;
    // The page keeps the choice: the box shows what `ticked` says once the page has taken it.
    const auto toggled = toggled_;
    toggled(index.row(), value.toInt() == int(Qt::Checked));
    if (index.row() < rowCount_)
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

namespace {

// A text cell's option: inset like its header label, with colours a tick box can be seen in.
QStyleOptionViewItem textCellOption(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem opt = option;
    // The text starts where its header label does (the header's padding), not at the style's
    // narrow item margin.
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const int inset = qMax(
        0, cellPadding - style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) - 1);
    opt.rect.adjust(inset, 0, -inset, 0);
    // The table's own base and window are transparent; a tick box is drawn from them, so it
    // takes the fields' fill and a light outline.
    opt.palette.setColor(QPalette::Base, theme::card);
    opt.palette.setColor(QPalette::Window, QColor(0xD0, 0xD0, 0xD0));
    return opt;
}

// Where the style lays a text cell's text out when it paints it: the text's rectangle less the
// style's margin on each side.
QRect cellTextArea(const QStyleOptionViewItem &opt)
{
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
        .adjusted(margin, 0, -margin, 0);
}

// A text cell's text laid out in its own direction, each of its lines cut where it ends as it is
// read (cutline::elided): a right-to-left name cut short ends with its mark at its left, after
// its last word shown. (The style cut it at its end, and laid it out left to right: the mark
// stood at the right, beside its first word.) It keeps to its column's side. A cell with a tick
// box or an icon keeps the table's direction, so they stay where they are.
void inOwnDirection(QStyleOptionViewItem &opt)
{
    if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.text.isEmpty())
        return;
    if (!(opt.features
            & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))) {
        opt.displayAlignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        opt.direction = cutline::directionOf(opt.text);
    }
    // Each line cut here fits, so the style cuts none again.
    const int width = cellTextArea(opt).width();
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= opt.text.size(); ++i) {
        if (i < opt.text.size() && opt.text.at(i) != QLatin1Char('\n')
            && opt.text.at(i) != QChar::LineSeparator)
            continue;
        text += cutline::elided(opt.text.mid(start, i - start), opt.fontMetrics, width);
        if (i < opt.text.size())
            text += opt.text.at(i);
        start = i + 1;
    }
    opt.text = text;
}

} // namespace

// ---- DataTableDelegate -----------------------------------------------------------------------

DataTableDelegate::DataTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect DataTableDelegate::buttonRect(
    const QRect &cell, int index, int count, Qt::Orientation orientation)
{
    if (index < 0 || index >= count)
        return {};
    if (orientation == Qt::Horizontal) {
        const int top = cell.top() + (cell.height() - buttonSize) / 2;
        const int left = cell.left() + cellPadding + index * (buttonSize + buttonGap);
        return QRect(left, top, buttonSize, buttonSize);
    }
    const int total = count * buttonSize + (count - 1) * buttonGap;
    const int top = cell.top() + (cell.height() - total) / 2 + index * (buttonSize + buttonGap);
    return QRect(cell.left() + cellPadding, top, buttonSize, buttonSize);
}

QList<QRect> DataTableDelegate::buttonRects(const QRect &cell, const QList<TableAction> &actions,
    const QString &text, const QFontMetrics &metrics) const
{
    QList<int> widths;
    for (TableAction action : actions)
        widths.append(action == TableAction::Text
                ? metrics.horizontalAdvance(text) + 2 * textButtonPadding
                : buttonSize);
    QList<QRect> out;
    const int count = int(actions.size());
    if (orientation_ == Qt::Horizontal) {
        const int top = cell.top() + (cell.height() - buttonSize) / 2;
        int left = cell.left() + cellPadding;
        for (int width : widths) {
            out.append(QRect(left, top, width, buttonSize));
            left += width + buttonGap;
        }
        return out;
    }
    const int total = count * buttonSize + (count - 1) * buttonGap;
    int top = cell.top() + (cell.height() - total) / 2;
    for (int width : widths) {
        out.append(QRect(cell.left() + cellPadding, top, width, buttonSize));
        top += buttonSize + buttonGap;
    }
    return out;
}

void DataTableDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataTableModel *>(index.model());
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool actions = model && index.column() == model->actionColumn();
    const bool image = imageColumns_.contains(index.column());

    if (background.canConvert<QColor>())
        painter->fillRect(option.rect, background.value<QColor>());
    if (!actions && !image) {
        // As QStyledItemDelegate::paint does, with the text in its own direction.
        QStyleOptionViewItem opt = textCellOption(option);
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        inOwnDirection(opt);
        const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

    const ActionCell cell = actions ? model->actionCell(index.row()) : ActionCell {};
    if (actions && cell.shown) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QList<TableAction> list = model->actions();
        const QList<QRect> rects = buttonRects(option.rect, list, cell.text, option.fontMetrics);
        for (int i = 0; i < list.size(); ++i) {
            const QRect r = rects.at(i);
            if (cell.busy.contains(list.at(i))) {
                // The button's spinner: an arc turning where the button stood.
                const int side = qMin(r.width(), r.height()) - 6;
                const QRect arc(r.center() - QPoint(side / 2, side / 2), QSize(side, side));
                painter->setPen(QPen(theme::spinnerStart, 3, Qt::SolidLine, Qt::RoundCap));
                painter->setBrush(Qt::NoBrush);
                painter->drawArc(arc, -spinnerAngle_ * 16, 270 * 16);
                continue;
            }
            painter->setPen(Qt::NoPen);
            if (list.at(i) == TableAction::Text) {
                painter->setBrush(theme::primary);
                painter->drawRoundedRect(r, 4, 4);
                painter->setPen(Qt::white);
                painter->setFont(option.font);
                painter->drawText(r, Qt::AlignCenter, cell.text);
                continue;
            }
            painter->setBrush(actionColor(list.at(i)));
            painter->drawRoundedRect(r, 2, 2);
            const QRect iconRect(
                r.center() - QPoint(iconSize / 2, iconSize / 2), QSize(iconSize, iconSize));
            Icons::paint(painter, iconRect, actionGlyph(list.at(i)), Qt::white);
        }
        painter->restore();
    } else if (image && !actions) {
        const QPixmap picture = cellPicture(index);
        if (!picture.isNull()) {
            // Centred at its own size: a picture in its own shape is narrower than the column's.
            const QSize size = picture.deviceIndependentSize().toSize();
            painter->drawPixmap(
                QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size),
                picture);
        } else {
            const QUrl url(index.data(Qt::DisplayRole).toString());
            if (!url.isEmpty() && !requested_.contains(url)) {
                requested_.insert(url);
                auto *self = const_cast<DataTableDelegate *>(this);
                ImageLoader::instance().load(url, self, [self, url](const QImage &) {
                    self->requested_.remove(url);
                    Q_EMIT self->imageArrived();
                });
            }
        }
    }

    // A thin line under each row.
    painter->save();
    painter->setPen(QColor(255, 255, 255, 30));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QPixmap DataTableDelegate::cellPicture(const QModelIndex &index) const
{
    const auto column = imageColumns_.constFind(index.column());
    if (column == imageColumns_.constEnd())
        return {};
    const QSize size = column->size;
    const bool placeholder = column->missing == MissingImage::Placeholder;
    const QString address = index.data(Qt::DisplayRole).toString();
    if (address.isEmpty())
        return placeholder ? placeholderImage(size) : QPixmap();
    const ImageLoader &loader = ImageLoader::instance();
    const QUrl url(address);
    const QImage picture = loader.cached(url);
    if (!picture.isNull())
        return fitImage(picture, size,
            column->shape == ImageShape::OwnShape ? NetworkImage::Fit::Contain
                                                  : NetworkImage::Fit::Cover);
    if (loader.hasFailed(url) || !ImageLoader::isAllowed(url))
        return placeholder ? placeholderImage(size) : errorImage(size);
    return {};
}

void DataTableDelegate::initStyleOption(
    QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = Qt::NoBrush;
    // Service text as the screen shows it; the style elides it at the cell's edge.
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = screenText(option->text, maxCellTextLength);
}

QSize DataTableDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataTableModel *>(index.model());
    if (model && index.column() == model->actionColumn()) {
        const int n = int(model->actions().size());
        if (orientation_ == Qt::Horizontal) {
            const QList<QRect> rects = buttonRects(QRect(0, 0, 0, kRowHeight), model->actions(),
                model->actionCell(index.row()).text, option.fontMetrics);
            return QSize(rects.isEmpty() ? 2 * cellPadding : rects.last().right() + 1 + cellPadding,
                kRowHeight);
        }
        return QSize(2 * cellPadding + buttonSize,
            qMax(kRowHeight, n * buttonSize + (n - 1) * buttonGap + 8));
    }
    if (imageColumns_.contains(index.column())) {
        const QSize size = imageColumns_.value(index.column()).size;
        return QSize(size.width() + 2 * cellPadding, qMax(kRowHeight, size.height() + 8));
    }
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    hint.setWidth(qMin(hint.width() + 2 * cellPadding, maxTextColumnWidth));
    hint.setHeight(qMax(hint.height(), kRowHeight));
    return hint;
}

bool DataTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *table = qobject_cast<const DataTableModel *>(model);
    if (!table || index.column() != table->actionColumn()) {
        // A tick box answers where it is drawn.
        return QStyledItemDelegate::editorEvent(event, model, textCellOption(option), index);
    }
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress
        && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const ActionCell cell = table->actionCell(index.row());
    if (!cell.shown)
        return false;
    const QList<TableAction> list = table->actions();
    const QList<QRect> rects = buttonRects(option.rect, list, cell.text, option.fontMetrics);
    for (int i = 0; i < list.size(); ++i) {
        if (rects.at(i).contains(mouse->position().toPoint())) {
            // A button acts on release, as buttons do; a spinner takes no press.
            if (event->type() == QEvent::MouseButtonRelease && !cell.busy.contains(list.at(i)))
                Q_EMIT actionClicked(index.row(), list.at(i));
            return true;
        }
    }
    return false;
}

bool DataTableDelegate::cutsText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataTableModel *>(index.model());
    if (!index.isValid() || (model && index.column() == model->actionColumn())
        || imageColumns_.contains(index.column()))
        return false;
    // Past what a cell lays out, the text is cut whatever the column's width.
    if (screenText(index.data(Qt::DisplayRole).toString()).size() > maxCellTextLength)
        return true;
    QStyleOptionViewItem opt = textCellOption(option);
    initStyleOption(&opt, index);
    if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.text.isEmpty())
        return false;
    // Where and how the style lays the text out when it paints the cell (cellTextArea), in lines
    // that end in an ellipsis where they are wider, as many as the cell's height holds.
    const QRect area = cellTextArea(opt);
    QTextLayout layout(opt.text, opt.font);
    QTextOption textOption;
    textOption.setWrapMode(opt.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                         : QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    layout.setTextOption(textOption);
    bool cut = false;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        cut = cut || line.naturalTextWidth() > area.width();
    }
    layout.endLayout();
    return cut || (layout.lineCount() > 1 && height > area.height());
}

bool DataTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The whole text of a cell that shows it cut; a cell shown whole has nothing more to show.
    if (cutsText(option, index)) {
        plaintooltip::show(event->globalPos(), index.data(Qt::DisplayRole).toString());
        event->accept();
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return false;
}

// ---- DataTable -------------------------------------------------------------------------------

DataTable::DataTable(QWidget *parent)
    : QTableView(parent)
    , model_(new DataTableModel(this))
    , delegate_(new DataTableDelegate(this))
    , spin_(new QVariantAnimation(this))
{
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    styleScrollBars(this);
    setMouseTracking(false);

    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Text, theme::text);
    }
    setPalette(palette);
    viewport()->setAutoFillBackground(false);

    // Every row is equally high, which keeps a list of any length cheap to lay out.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);

    QHeaderView *header = horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFixedHeight(tableHeaderHeight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Measuring a column looks at the rows on screen plus this many more, never the whole list.
    header->setResizeContentsPrecision(200);
    styleHeader();

    connect(delegate_, &DataTableDelegate::imageArrived, viewport(), qOverload<>(&QWidget::update));
    connect(delegate_, &DataTableDelegate::actionClicked, this, &DataTable::press);

    // One stop of Tab: the keys move the current row, Tab goes on out of the table (a table of
    // 27 cells took 27 presses of Tab and hid every one of them). Taken from Tab, and from a
    // click on a row (mousePressEvent), never from a click beside the rows. A table without
    // rows is no stop: it would show its focus on nothing.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::NoFocus);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        keptRow_ = currentIndex().row();
        keptColumn_ = qMax(0, currentIndex().column());
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const int rows = model_->rowCount();
        setFocusPolicy(rows > 0 ? Qt::TabFocus : Qt::NoFocus);
        // The rows of a list are set again at each reload: the keys stay on their row (a table
        // that had none and holds the focus starts on its first row in view).
        const int columns = model_->columnCount();
        if (rows > 0 && columns > 0 && keptRow_ >= 0)
            placeCurrent(qMin(keptRow_, rows - 1), qMin(keptColumn_, columns - 1));
        else if (rows > 0 && columns > 0 && hasFocus())
            placeCurrent(qMax(0, rowAt(0)), qMax(0, columnAt(0)));
        keptRow_ = -1;
        // Its last row gone (an order's last line taken out by the keys), the focus would show
        // on nothing: it goes on to the next stop, as Tab would take it, within its page.
        if (rows == 0 && hasFocus())
            pagefocus::passOn(this);
    });

    spin_->setStartValue(0);
    spin_->setEndValue(360);
    spin_->setDuration(1000);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        delegate_->setSpinnerAngle(angle.toInt());
        viewport()->update();
        updateSpinning();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &DataTable::updateSpinning);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataTable::updateSpinning);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataTable::updateSpinning);
    setScrolling(Qt::Horizontal);
}

void DataTable::press(int row, TableAction action)
{
    // A double-click on a button acts once, however fast the reply to the first press brings
    // the button back (a status change sent twice undoes itself). A key is a press too.
    const bool again = row == lastPressRow_ && action == lastPressAction_;
    lastPressRow_ = row;
    lastPressAction_ = action;
    if (!actionPresses_.take() && again)
        return;
    Q_EMIT actionClicked(row, action);
    switch (action) {
    case TableAction::Edit:
        Q_EMIT editClicked(row);
        break;
    case TableAction::Delete:
        Q_EMIT deleteClicked(row);
        break;
    case TableAction::View:
        Q_EMIT viewClicked(row);
        break;
    case TableAction::Text:
        break;
    }
}

void DataTable::pressOnCurrentRow(TableAction action)
{
    const int row = currentRow();
    if (row < 0 || !model_->actions().contains(action))
        return;
    // A row whose record has no id shows no buttons, and a busy button takes no press.
    const ActionCell cell = model_->actionCell(row);
    if (!cell.shown || cell.busy.contains(action))
        return;
    press(row, action);
}

int DataTable::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataTable::placeCurrent(int row, int column)
{
    // Not scrolled to: a reload or the focus coming back leaves the rows where the user put them.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

QRect DataTable::focusRingRect() const
{
    if (!hasFocus())
        return {};
    const QRect area = viewport()->rect();
    const int row = currentRow();
    const int columns = model_->columnCount();
    if (row >= 0 && columns > 0) {
        const int top = rowViewportPosition(row);
        const int left = columnViewportPosition(0);
        const int right = columnViewportPosition(columns - 1) + columnWidth(columns - 1);
        const QRect shown
            = QRect(left, top, right - left, rowHeight(row)).intersected(area);
        if (!shown.isEmpty())
            return shown;
    }
    // The current row is out of view (the wheel moved the rows) or there is none.
    return area;
}

void DataTable::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QRect ring = focusRingRect();
    if (ring.isEmpty())
        return;
    // The program's focus ring around the row the keys stand on, over a light tint of it.
    QPainter painter(viewport());
    focusring::paint(&painter, ring, 4, true);
}

void DataTable::focusInEvent(QFocusEvent *event)
{
    // (Not the view's own: it would put the keys on the first row, scrolled out of view or not.)
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (!currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0)
        placeCurrent(qMax(0, rowAt(0)), qMax(0, columnAt(0)));
    viewport()->update();
}

void DataTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The ring goes round the whole row, not the one cell the view repaints.
    if (hasFocus())
        viewport()->update();
}

QModelIndex DataTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last row (a view's own go along the row).
    const int rows = model_->rowCount();
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && rows > 0) {
        const QModelIndex current = currentIndex();
        return model_->index(
            cursorAction == MoveHome ? 0 : rows - 1, current.isValid() ? current.column() : 0);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DataTable::mousePressEvent(QMouseEvent *event)
{
    // A click on a row (on its text or its buttons) gives the table the keys on that row, as Tab
    // does: Return then opens that row. Left where it was, the focus stayed in a field above the
    // table, whose Return pressed the page's own button (a bank name sent as a new bank). A
    // click beside the rows leaves the focus where it was.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        placeCurrent(index.row(), index.column());
        setFocus(Qt::MouseFocusReason);
    }
    QTableView::mousePressEvent(event);
}

void DataTable::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain)
            break;
        // Taken whatever the row offers, so that it never reaches a button of the page around.
        // The row's edit or view button, which opens the record: Enter never asks to delete, nor
        // presses a button that sends at once (a review's status).
        event->accept();
        if (!event->isAutoRepeat()) {
            const QList<TableAction> actions = model_->actions();
            const auto first = std::find_if(actions.cbegin(), actions.cend(),
                [](TableAction action) {
                    return action == TableAction::Edit || action == TableAction::View;
                });
            if (first != actions.cend())
                pressOnCurrentRow(*first);
        }
        return;
    case Qt::Key_Delete:
        if (!plain)
            break;
        event->accept();
        if (!event->isAutoRepeat() && deleteKey_)
            pressOnCurrentRow(TableAction::Delete);
        return;
    case Qt::Key_Space: {
        if (!plain)
            break;
        event->accept();
        const QModelIndex tick = model_->index(currentRow(), 0);
        if (!event->isAutoRepeat() && (model_->flags(tick) & Qt::ItemIsUserCheckable)) {
            const bool ticked = tick.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model_->setData(tick, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableView::keyPressEvent(event);
        showCurrentInPage();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DataTable::showCurrentInPage()
{
    const int row = currentRow();
    if (!showsAllRows_ || row < 0)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(w);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(this))
            continue;
        const QPoint centre = viewport()->mapTo(scroll->widget(),
            QPoint(viewport()->width() / 2, rowViewportPosition(row) + rowHeight(row) / 2));
        scroll->ensureVisible(centre.x(), centre.y(), 0, rowHeight(row) / 2 + 8);
        return;
    }
}

bool DataTable::isSpinning() const
{
    return spin_->state() == QAbstractAnimation::Running;
}

void DataTable::updateSpinning()
{
    bool busy = false;
    const int rows = model_->rowCount();
    if (model_->actionColumn() >= 0 && rows > 0) {
        // Only the rows on screen: a long list costs nothing here.
        const int first = qMax(0, rowAt(0));
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        for (int row = first; row <= last && !busy; ++row) {
            const ActionCell cell = model_->actionCell(row);
            busy = cell.shown && !cell.busy.isEmpty();
        }
    }
    if (busy && spin_->state() != QAbstractAnimation::Running)
        spin_->start();
    else if (!busy && spin_->state() == QAbstractAnimation::Running)
        spin_->stop();
}

bool DataTable::viewportEvent(QEvent *event)
{
    if (dragScrolling_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                dragPressed_ = true;
                dragging_ = false;
                dragStart_ = mouse->position().toPoint();
                dragStartValue_ = horizontalScrollBar()->value();
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!dragPressed_ || !(mouse->buttons() & Qt::LeftButton))
                break;
            const int dx = mouse->position().toPoint().x() - dragStart_.x();
            if (!dragging_ && qAbs(dx) >= QApplication::startDragDistance())
                dragging_ = true;
            if (dragging_) {
                horizontalScrollBar()->setValue(dragStartValue_ - dx);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            const bool dragged = dragging_;
            dragPressed_ = false;
            dragging_ = false;
            // A press that scrolled the table presses no button.
            if (dragged)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QTableView::viewportEvent(event);
}

void DataTable::styleHeader()
{
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView { background: transparent; }"
                       "QHeaderView::section { background: transparent; color: %1; border: none; "
                       "border-bottom: 1px solid rgba(255, 255, 255, 30); padding: 0 16px; "
                       "font-weight: 500; }")
            .arg(QStringLiteral("rgba(%1, %2, %3, %4)")
                     .arg(headerColor_.red())
                     .arg(headerColor_.green())
                     .arg(headerColor_.blue())
                     .arg(headerColor_.alpha())));
}

void DataTable::setHeaderColor(const QColor &color)
{
    headerColor_ = color;
    styleHeader();
}

void DataTable::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(qMax(height, verticalHeader()->minimumSectionSize()));
    fitHeight();
}

int DataTable::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void DataTable::setColumns(const QStringList &headers, const QList<TableAction> &actions)
{
    model_->setHeaders(headers);
    model_->setActions(actions);
    fitColumns();
}

void DataTable::setRows(const QList<QStringList> &rows)
{
    model_->setRows(rows);
    fitColumns();
}

void DataTable::setRowSource(int rowCount, DataTableModel::CellText cellText)
{
    model_->setRowSource(rowCount, std::move(cellText));
    fitColumns();
}

void DataTable::setScrolling(Qt::Orientation orientation)
{
    scrolling_ = orientation;
    setHorizontalScrollBarPolicy(orientation == Qt::Horizontal && columnSpacing_ < 0
            ? Qt::ScrollBarAsNeeded
            : Qt::ScrollBarAlwaysOff);
    fitColumns();
}

void DataTable::setColumnSpacing(int spacing)
{
    columnSpacing_ = spacing < 0 ? -1 : spacing;
    setScrolling(scrolling_);
}

void DataTable::setShowsAllRows(bool showsAll)
{
    showsAllRows_ = showsAll;
    setVerticalScrollBarPolicy(showsAll ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!showsAll) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    fitHeight();
}

void DataTable::setActionOrientation(Qt::Orientation orientation)
{
    delegate_->setActionOrientation(orientation);
    if (orientation == Qt::Vertical) {
        const int n = qMax(1, int(model_->actions().size()));
        verticalHeader()->setDefaultSectionSize(qMax(kRowHeight,
            n * DataTableDelegate::buttonSize + (n - 1) * DataTableDelegate::buttonGap + 8));
    }
    fitColumns();
}

void DataTable::setHeaderHeight(int height)
{
    horizontalHeader()->setFixedHeight(height);
    fitHeight();
}

void DataTable::setImageColumn(
    int column, const QSize &size, MissingImage missing, ImageShape shape)
{
    delegate_->setImageColumn(column, size, missing, shape);
    verticalHeader()->setDefaultSectionSize(
        qMax(verticalHeader()->defaultSectionSize(), size.height() + 8));
    fitColumns();
}

void DataTable::fitColumns()
{
    QHeaderView *header = horizontalHeader();
    const int columns = model_->columnCount();
    const int actionColumn = model_->actionColumn();
    for (int column = 0; column < columns; ++column) {
        const bool fixed = column == actionColumn;
        if (scrolling_ == Qt::Vertical && !fixed && columnSpacing_ < 0) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            resizeColumnToContents(column);
            if (columnSpacing_ >= 0 && !fixed)
                header->resizeSection(column, header->sectionSize(column) + columnSpacing_);
        }
    }
    fitHeight();
}

void DataTable::fitHeight()
{
    if (!showsAllRows_)
        return;
    // Rows are equally high, so the height is known without measuring any row. A horizontal
    // scroll bar, when the columns need one, stands under the rows.
    qint64 height = qint64(horizontalHeader()->height())
        + qint64(model_->rowCount()) * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
    if (scrolling_ == Qt::Horizontal && columnSpacing_ < 0)
        height += horizontalScrollBar()->sizeHint().height();
    setFixedHeight(int(qMin<qint64>(height, QWIDGETSIZE_MAX)));
}

QRect DataTable::actionButtonRect(int row, TableAction action) const
{
    const int column = model_->actionColumn();
    const int i = int(model_->actions().indexOf(action));
    if (column < 0 || i < 0 || row < 0 || row >= model_->rowCount())
        return {};
    const QRect cell = visualRect(model_->index(row, column));
    const ActionCell content = model_->actionCell(row);
    if (cell.isEmpty() || !content.shown)
        return {};
    return delegate_->buttonRects(cell, model_->actions(), content.text, fontMetrics()).at(i);
}
