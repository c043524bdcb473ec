#include "restaurant/menus/newtodaymenupage.h"

#include "core/console.h"
#include "core/json.h"
#include "core/record.h"
#include "core/registry.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/tickbox.h"
#include "ui/validators.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {


// Where the boxes of the rows and of the header stand, and where the header's label starts
// after its box.
constexpr int boxInset = 10;
constexpr int labelInset = 44;

} // namespace

NewtodaymenuPage::NewtodaymenuPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Menu"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<TodayMenuProvider>())
{
    const auto choiceField = [this](bool type, const QString &label, const QString &hint,
                                 const QString &reason) {
        DropdownTextFrom::Options o;
        o.name = label;
        o.hinttext = hint;
        auto *field = new DropdownTextFrom(o);
        o.onChanged = [this, type](const std::optional<QString> &) { picked(type); };
        o.validator = [field, reason](const std::optional<QString> &) -> std::optional<QString> {
            if (!field->currentId())
                return reason;
            return std::nullopt;
        };
        field->setOptions(o);
        // A missing choice says which one under its box.
        field->setShowsErrorText(true);
        return field;
    };
    typeField_ = choiceField(true, QStringLiteral("Type"), QStringLiteral("Select Food Type"),
        QStringLiteral("Select Food Type"));
    categoryField_ = choiceField(false, QStringLiteral("Category"), QStringLiteral("Category"),
        QStringLiteral("Select Category"));

    table_ = new DataTable;
    table_->setObjectName(QStringLiteral("showiteam"));
    table_->setColumns({QStringLiteral("Iteam")}, {});
    table_->setScrolling(Qt::Vertical);
    table_->setShowsAllRows(true);
    table_->tableModel()->setTicks(
        [this](int row) -> std::optional<bool> {
            const std::optional<qint64> id = items_.value(row).id;
            if (!id)
                return std::nullopt; // an item without id cannot be put on a menu
            return selection_.contains(*id);
        },
        [this](int row, bool ticked) { toggle(row, ticked); });
    QHeaderView *header = table_->horizontalHeader();
    header->setStyleSheet(header->styleSheet()
        + QStringLiteral("QHeaderView::section { padding-left: %1px; }").arg(labelInset));
    tickAll_ = new TickBox(QString(), header);
    tickAll_->setObjectName(QStringLiteral("tickAll"));
    tickAll_->setTristate(true);
    tickAll_->setFocusPolicy(Qt::TabFocus);
    // The box itself stands at boxInset, over the rows' boxes; the ring's room goes round it.
    tickAll_->move(boxInset - TickBox::ringGap, 0);
    tickAll_->setFixedHeight(header->height());
    // The box itself, not the page, is captured: the header also reports its geometry while the
    // page is being torn down, when the page's own members are gone.
    connect(header, &QHeaderView::geometriesChanged, tickAll_,
        [box = tickAll_, header] { box->setFixedHeight(header->height()); });
    connect(tickAll_, &QCheckBox::clicked, this, [this] { tickAll(); });

    // The items are a list of their own inside the form: what their fetch left out is told on
    // their line, over the table, and the form's line counts only the categories and types.
    itemsSection_ = new QWidget;
    countLeftOutApart(itemsSection_);
    auto *section = new QVBoxLayout(itemsSection_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(12);
    tableBox_ = new QWidget;
    auto *box = new QVBoxLayout(tableBox_);
    box->setContentsMargins(0, 0, 0, 0);
    itemsLeftOut_ = new LeftOutLine;
    box->addWidget(itemsLeftOut_);
    box->addWidget(table_);
    itemsFailure_ = new LoadFailure(QStringLiteral("The items could not be loaded."));
    itemsFailure_->hide();
    connect(itemsFailure_, &LoadFailure::reloadClicked, this, &NewtodaymenuPage::fetchItems);
    section->addWidget(tableBox_);
    section->addWidget(itemsFailure_);

    addRow({typeField_});
    addRow({categoryField_});
    addWidget(itemsSection_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewtodaymenuPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    holder_->getallfoodcategory(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        loadFailed_ = outcome != crud::Outcome::Success;
        refresh();
    }));
    refresh();
}

QList<TodayMenuProvider::Item> NewtodaymenuPage::shownItems() const
{
    if (!typeId_ || !categoryId_)
        return {};
    return holder_->itemChoicesFor(*categoryId_, *typeId_);
}

void NewtodaymenuPage::refresh()
{
    // Until this page's own load has ended the spinner stays, even when another page's load
    // cleared the holder's flag in the meantime.
    setLoading(holder_->loading() || !loaded_);
    setUnavailable(!isLoading() && loadFailed_
            ? QStringLiteral("The food categories and types could not be loaded.")
            : QString());
    const QString unnamed = QStringLiteral("null");
    typeField_->setEntries(
        dropdownEntries(holder_->foodtypes(), &foodtypes::Foodtypes::name, unnamed));
    categoryField_->setEntries(
        dropdownEntries(holder_->foodcategories(), &foodcategory::AllFoodCategory::name, unnamed));

    // An item without an id could not be put on a menu: it is no row, and the items' line counts
    // it with what their fetch could not read.
    items_.clear();
    int withoutId = 0;
    for (const TodayMenuProvider::Item &item : shownItems()) {
        if (record::hasId(item))
            items_.append(item);
        else
            ++withoutId;
    }
    const QList<TodayMenuProvider::Item> items = items_;
    table_->setRowSource(int(items.size()),
        [items](int row, int) { return items.value(row).name.value_or(QString()); });
    const bool failed = itemsFailed_ && typeId_ && categoryId_;
    itemsLeftOut_->setCount(failed ? 0 : itemsReplyLeftOut_ + withoutId);
    tableBox_->setVisible(!failed && (!items_.isEmpty() || itemsLeftOut_->count() > 0));
    itemsFailure_->setVisible(failed);
    selectionChanged();
}

void NewtodaymenuPage::fetchItems()
{
    if (!typeId_ || !categoryId_)
        return;
    const auto fetch = itemFetches_.take(QStringLiteral("items"));
    itemsFailed_ = false;
    itemsReplyLeftOut_ = 0;
    holder_->getmenuiteambytypecategory(
        *categoryId_, *typeId_, crud::guarded(itemsSection_, [this, fetch](crud::Outcome outcome) {
            if (!itemFetches_.isNewest(fetch))
                return;
            itemsFailed_ = outcome != crud::Outcome::Success;
            // (The completion runs while the reply that answers it is taken.)
            itemsReplyLeftOut_ = itemsFailed_ ? 0 : recordsLeftOut();
            refresh();
        }));
    refresh();
}

void NewtodaymenuPage::picked(bool type)
{
    std::optional<QString> &id = type ? typeId_ : categoryId_;
    const std::optional<QString> found = (type ? typeField_ : categoryField_)->currentId();
    // Ticks belong to the items of one type and category.
    if (found != id)
        selection_.clear();
    id = found;
    fetchItems();
    refresh();
}

void NewtodaymenuPage::toggle(int row, bool ticked)
{
    const std::optional<qint64> id = items_.value(row).id;
    if (!id)
        return;
    selection_.removeAll(*id);
    if (ticked)
        selection_.append(*id);
    if (!selection_.isEmpty()) {
        for (const auto &item : items_) {
            if (item.id == selection_.first()) {
                console() << item.name.value_or(QString());
                break;
            }
        }
    }
    selectionChanged();
}

void NewtodaymenuPage::tickAll()
{
    QList<qint64> shown;
    for (const auto &item : items_) {
        if (item.id && !shown.contains(*item.id))
            shown.append(*item.id);
    }
    const bool all = !shown.isEmpty()
        && std::all_of(
            shown.cbegin(), shown.cend(), [this](qint64 id) { return selection_.contains(id); });
    // Items ticked already keep their place; the others follow in table order.
    for (qint64 id : shown) {
        if (all)
            selection_.removeAll(id);
        else if (!selection_.contains(id))
            selection_.append(id);
    }
    if (!items_.isEmpty()) {
        QAbstractItemModel *model = table_->tableModel();
        Q_EMIT model->dataChanged(model->index(0, 0), model->index(int(items_.size()) - 1, 0),
            {Qt::CheckStateRole});
    }
    selectionChanged();
}

void NewtodaymenuPage::selectionChanged()
{
    int ticked = 0;
    int tickable = 0;
    for (const auto &item : items_) {
        if (!item.id)
            continue;
        ++tickable;
        if (selection_.contains(*item.id))
            ++ticked;
    }
    tickAll_->setCheckState(ticked == 0 ? Qt::Unchecked
            : ticked == tickable        ? Qt::Checked
                                        : Qt::PartiallyChecked);
}

void NewtodaymenuPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    if (!typeId_ || !categoryId_ || itemsFailed_)
        return;
    // Exactly the ticked items of the table shown, in the order they were ticked.
    QList<TodayMenuProvider::Item> items;
    for (qint64 id : selection_) {
        for (const auto &item : items_) {
            if (item.id == id) {
                items.append(item);
                break;
            }
        }
    }
    setSaving(true);
    holder_->newmenuadd(
        *categoryId_, *typeId_, items, crud::guarded(this, [this](crud::Outcome outcome) {
            setSaving(false);
            if (outcome == crud::Outcome::Success)
                showPlainNotification(QStringLiteral("Menu add Successfull"));
            else if (outcome == crud::Outcome::Refused)
                showPlainNotification(QStringLiteral("Menu add Unsuccessfull"));
        }));
}
