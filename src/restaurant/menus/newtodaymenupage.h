#pragma once

#include "core/requesttickets.h"
#include "restaurant/menus/todaymenuprovider.h"
#include "ui/formpage.h"

#include <QList>
#include <QString>

#include <optional>

class DataTable;
class DropdownTextFrom;
class LeftOutLine;
class LoadFailure;
class QCheckBox;

// "New Menu": the food type ("Type", "Select Food Type") and the food category ("Category"), the
// items of that pair in the table "Iteam" with a tick box per row (the header's box ticks every
// row, or unticks them all when all are ticked), and "Save".
//
// - Opening loads the categories and types; the spinner stands in place of the form until this
//   page's own load has ended, and a failed load says so instead of offering empty drop-downs.
// - The items are fetched once both halves are chosen, and again on every later pick. The table
//   shows only the items of the type and category shown (hidden while there are none): of
//   overlapping fetches only the latest pick's reply counts. When that fetch fails, "The items
//   could not be loaded." and "Reload" stand in the table's place (LoadFailure) and "Save" sends
//   nothing, so a failed fetch never passes for a pair without items. Items the newest fetch left
//   out because they could not be read are counted on a line over the table; the form's own line
//   counts only what the categories and types left out.
// - The choice is kept by item id, in the order of ticking: an item ticked in one fetch stays
//   ticked when the same pair is fetched again, and goes once. A pick that changes the type or
//   the category empties the choice, so an item never travels under another category or type.
// - "Save": a type and a category must be chosen ("Select Food Type", "Select Category"), else
//   nothing is sent; it sends the pair and the ticked items of the table shown (none: a menu
//   without items), and says "Menu add Successfull" or "Menu add Unsuccessfull". One press sends
//   once; the page stays as it is, and another press sends the menu again.
class NewtodaymenuPage : public FormPage {
    Q_OBJECT
public:
    explicit NewtodaymenuPage(QWidget *parent = nullptr);

    DropdownTextFrom *typeField() const { return typeField_; }
    DropdownTextFrom *categoryField() const { return categoryField_; }
    // The item table (`showiteam`) and its header's tick box.
    DataTable *showiteam() const { return table_; }
    QCheckBox *tickAllBox() const { return tickAll_; }
    // The line that stands in the table's place when the items could not be loaded.
    LoadFailure *itemsFailure() const { return itemsFailure_; }
    // The line over the table that tells how many items the newest fetch left out because they
    // could not be read or have no id (the form's own line counts the categories and types).
    LeftOutLine *itemsLeftOut() const { return itemsLeftOut_; }

    // The item ids ticked, in the order they were ticked.
    const QList<qint64> &selection() const { return selection_; }

    void validationchack();

private:
    void refresh();
    void picked(bool type);
    void toggle(int row, bool ticked);
    void tickAll();
    void selectionChanged();
    QList<TodayMenuProvider::Item> shownItems() const;
    // Fetches the items of the type and category chosen.
    void fetchItems();

    TodayMenuProvider *holder_;
    bool loaded_ = false;
    bool loadFailed_ = false;
    std::optional<QString> typeId_;
    std::optional<QString> categoryId_;
    QList<qint64> selection_;
    QList<TodayMenuProvider::Item> items_; // what the table shows
    bool itemsFailed_ = false; // the newest fetch of the items failed
    int itemsReplyLeftOut_ = 0; // what the newest fetch's reply could not read
    RequestTickets<> itemFetches_; // the newest fetch of the items alone tells whether they failed
    DropdownTextFrom *typeField_;
    DropdownTextFrom *categoryField_;
    QWidget *itemsSection_; // the items' line, table and failure: a list counted apart
    QWidget *tableBox_;
    LeftOutLine *itemsLeftOut_;
    DataTable *table_;
    QCheckBox *tickAll_;
    LoadFailure *itemsFailure_;
};
