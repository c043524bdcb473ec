#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/requesttickets.h"
#include "restaurant/menus/edittodaymenu.h"
#include "restaurant/menus/menuiteambytypecategory.h"
#include "restaurant/menus/todayallmenu.h"
#include "restaurant/records/foodcategory.h"
#include "restaurant/records/foodtypes.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

// The daily menus: the food categories and types that the menu forms offer, the items of one
// category and type, the menu list, and the rows of one menu with the rows an update sends
// (the ticked rows). It shows nothing; the pages report the outcomes of a new menu and an
// update, and a delete is reported nowhere.
//
// Requests carry the JSON headers (Content-Type, Accept, Authorization), the GET and DELETE
// requests too; the two multipart saves carry the form headers. A fetch writes its reply body to
// the debug console when the status is not 200 (the row load always); the saves and the delete
// always. A reply that cannot be decoded changes nothing and notifies nobody; whatever the
// reply, or none, every flag comes down and the completion runs, so no spinner stays up.
class TodayMenuProvider : public ChangeNotifier {
    Q_OBJECT
public:
    using Item = menuitembytypecategory::Menuiteambytypecategory;
    using Row = edittodaymenu::EditTodaymenu;

    TodayMenuProvider() = default;

    const QList<foodcategory::AllFoodCategory> &foodcategories() const { return categories_; }
    const QList<foodtypes::Foodtypes> &foodtypes() const { return types_; }
    const QList<alltodaymenu::TodayAllMenu> &menus() const { return menus_; }

    // The items of the category and type asked for last, once their reply has arrived: empty
    // while the items held are another pair's, so a form never shows (or sends) the items of a
    // category or type it no longer shows.
    QList<Item> itemChoicesFor(const QString &categoryId, const QString &typeId) const;

    // The rows of menu `menuId`, once its own load has succeeded; empty otherwise (while it
    // loads, after it failed, and while the rows held are another menu's).
    QList<Row> loadedRowsOf(qint64 menuId) const;
    bool rowsLoadedFor(qint64 menuId) const { return rows_.recordFor(menuId) != nullptr; }
    // Whether loaded row `index` is among the ticked rows; ticking appends it to them, unticking
    // removes it, so a row ticked again goes last. Notifies nobody.
    bool isTicked(int index) const { return ticked_.contains(index); }
    void setTicked(int index, bool ticked);
    // The ticked rows of menu `menuId`, in the order they were ticked.
    QList<Row> tickedRowsOf(qint64 menuId) const;

    // From the start of the category fetch until the food types that follow it have their reply,
    // or until the category fetch fails.
    bool loading() const { return categoriesLoading_ || typesLoading_; }

    // GET /api/food-categories, then GET /api/food-types once the categories decoded. `done` runs
    // once the whole load has ended.
    void getallfoodcategory(crud::OutcomeCompletion done = {});
    // GET /api/food-types; on its own it leaves the loading flag.
    void getfoodtypes(crud::OutcomeCompletion done = {});
    // GET /api/menus.
    void getalltodaymenu(crud::OutcomeCompletion done = {});
    // GET /api/menus/<id>. The rows of the menu held before are emptied at once, so no page
    // shows or sends them as this menu's; status 200 gives the rows, every one of them ticked.
    // Of overlapping loads the one started last decides.
    void getedittodaymenu(qint64 menuId, crud::OutcomeCompletion done = {});
    // GET /api/get-item-by-type-category?category=<id>&type=<id> (the ids placed as they are).
    // Of overlapping fetches only the reply to the one started last is taken.
    void getmenuiteambytypecategory(
        const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done = {});
    // POST /api/menus, multipart "food_category_id", "food_type_id", then "item_id[i]" per item
    // in the given order ("null" for an item without id).
    void newmenuadd(const QString &categoryId, const QString &typeId, const QList<Item> &items,
        crud::OutcomeCompletion done = {});
    // POST /api/menus/<id>, multipart "_method" = "put", then per row "food_category_id[i]",
    // "food_type_id[i]", "item_id[i]" ("null" where the row has none).
    void updatetodaymenu(qint64 menuId, const QList<Row> &rows, crud::OutcomeCompletion done = {});
    // DELETE /api/menus/<id>. The menu list is unchanged and nobody is notified.
    void deletetodaymenu(qint64 menuId, crud::OutcomeCompletion done = {});

private:
    QList<foodcategory::AllFoodCategory> categories_;
    QList<foodtypes::Foodtypes> types_;
    QList<alltodaymenu::TodayAllMenu> menus_;

    QList<Item> items_;
    std::optional<QPair<QString, QString>> itemsPair_; // the pair items_ belong to
    // Item fetches, each asking for a pair: only the newest applies.
    RequestTickets<QPair<QString, QString>> itemTickets_;

    // The rows of the menu asked for last, once they came (core/heldrecord.h).
    HeldRecord<QList<Row>> rows_;
    QList<int> ticked_; // indexes into the held rows, in the order they were ticked
    inline static const QString menuItemsKey = QStringLiteral("items");

    bool categoriesLoading_ = false;
    bool typesLoading_ = false;
};
