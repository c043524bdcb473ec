// The daily menus: the menu list, the rows of one menu, the items of one food category and type,
// and the multipart create and update (array fields "item_id[i]", ...).
//
// Sample data: two menus of a few rows, and items under Lunch / Rice and Breakfast / Drinks (the
// restaurant catalogue's categories and types).
#include "routes.h"

namespace {

Json menuItem(int id, int category, int type, const char *name, int price)
{
    return {{"id", id}, {"food_category_id", category}, {"food_type_id", type}, {"name", name},
        {"price", price}};
}

// The item's name is stored in the row itself, so a menu can be shown without looking up its
// items.
Json menuRow(int menu, int item, int category, int type, const char *name)
{
    return {{"menu_id", menu}, {"date", "2024-03-05T00:00:00.000000Z"}, {"hotel_id", 1},
        {"food_category_id", category}, {"food_type_id", type}, {"item_id", item}, {"name", name}};
}

// The values of the array field `name` ("item_id[0]", "item_id[1]", ...), in index order.
QStringList arrayField(const HttpRequest &req, const QString &name)
{
    QStringList out;
    // The loop has no upper bound and ends at the first index the form lacks. Indexes must run
    // from 0 without gaps: with item_id[0] and item_id[2] sent, only the first is read.
    for (int i = 0;; ++i) {
        const std::optional<QString> value = req.field(QStringLiteral("%1[%2]").arg(name).arg(i));
        if (!value)
            return out;
        out.append(*value);
    }
}

// An empty text or one that is no whole number gives null; "12" gives the number 12. The result
// can be compared directly with the numeric ids in the tables.
Json numberOrNull(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? Json(n) : Json(nullptr);
}

std::string itemName(MemoryStore &store, const Json &id)
{
    // The id may be null when the form sent no number. The sample items all have numeric ids, so
    // null matches none of them and the row gets the name "Item".
    for (const Json &item : store.table("menu_items")) {
        if (item.value("id", Json()) == id)
            return item.value("name", std::string());
    }
    return "Item";
}

// The rows of one menu as the service answers them: without the menu they belong to.
Json rowsOf(MemoryStore &store, qint64 menu)
{
    Json rows = Json::array();
    for (const Json &row : store.table("menu_rows")) {
        if (row.value("menu_id", Json()) == Json(menu)) {
            // The key is erased from a copy; the stored row needs its "menu_id" to be found again.
            Json shown = row;
            shown.erase("menu_id");
            rows.push_back(shown);
        }
    }
    return rows;
}

void addRows(MemoryStore &store, qint64 menu, const QStringList &categories,
    const QStringList &types, const QStringList &items)
{
    // The item list decides how many rows are made. value(i) gives an empty text past the end of a
    // shorter list, which becomes null: three items with two categories make a third row whose
    // category is null.
    for (int i = 0; i < items.size(); ++i) {
        const Json item = numberOrNull(items.at(i));
        // The rows are dated today, and the item's name is copied as it is at this moment.
        store.insert("menu_rows",
            {{"menu_id", menu}, {"date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                {"hotel_id", 1}, {"food_category_id", numberOrNull(categories.value(i))},
                {"food_type_id", numberOrNull(types.value(i))}, {"item_id", item},
                {"name", itemName(store, item)}});
    }
}

} // namespace

BRINMOOR_ROUTES(menus)
{
    store.seed("menu_items",
        Json::array({menuItem(1, 2, 1, "Chicken Biryani", 350),
            menuItem(4, 2, 1, "Beef Tehari", 300), menuItem(5, 2, 1, "Plain Rice", 60),
            menuItem(6, 2, 1, "Vegetable Khichuri", 180), menuItem(2, 1, 2, "Mango Lassi", 120),
            menuItem(7, 1, 2, "Milk Tea", 30), menuItem(8, 1, 2, "Black Coffee", 80)}));
    store.seed(
        "menus", Json::array({{{"id", 1}, {"name", "Rice"}}, {{"id", 2}, {"name", "Drinks"}}}));
    store.seed("menu_rows", Json::array());
    // The sample rows go in one by one through insert, and only into an empty table, so rows that
    // are already there are not joined by a second set.
    if (store.table("menu_rows").empty()) {
        for (Json row : {menuRow(1, 1, 2, 1, "Chicken Biryani"), menuRow(1, 4, 2, 1, "Beef Tehari"),
                 menuRow(1, 5, 2, 1, "Plain Rice"), menuRow(2, 2, 1, 2, "Mango Lassi"),
                 menuRow(2, 7, 1, 2, "Milk Tea")})
            store.insert("menu_rows", row);
    }

    routes.get(QStringLiteral("/api/menus"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("menus"));
    });
    routes.get(
        QStringLiteral("/api/menus/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // This separates an unknown menu, answered with 404, from a menu that has no rows,
            // answered with an empty list.
            if (!store.findById("menus", p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}});
            return HttpResponse::json(200, rowsOf(store, p.id()));
        });
    routes.get(QStringLiteral("/api/get-item-by-type-category"),
        [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            // Both values are turned into numbers because JSON would not treat the text "2" as
            // equal to the number 2. A value that is no number becomes null and matches none of
            // the sample items, so the answer is an empty list.
            const Json category = numberOrNull(req.queryItem(QStringLiteral("category")));
            const Json type = numberOrNull(req.queryItem(QStringLiteral("type")));
            Json items = Json::array();
            for (const Json &item : store.table("menu_items")) {
                if (item.value("food_category_id", Json()) == category
                    && item.value("food_type_id", Json()) == type) {
                    items.push_back(
                        {{"id", item["id"]}, {"name", item["name"]}, {"price", item["price"]}});
                }
            }
            return HttpResponse::json(200, items);
        });
    routes.post(
        QStringLiteral("/api/menus"), [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            const QString category
                = req.field(QStringLiteral("food_category_id")).value_or(QString());
            const QString type = req.field(QStringLiteral("food_type_id")).value_or(QString());
            // Both must be whole numbers; this is checked before the menu is inserted, so a
            // refusal leaves no menu behind.
            if (numberOrNull(category).is_null() || numberOrNull(type).is_null()) {
                return HttpResponse::json(422,
                    {{"message", "The given data was invalid."},
                        {"errors", "The food category and type are required."}});
            }
            // A new menu takes the name of its food type. "Menu" stays when no type has that id,
            // or when the matching type has no name.
            std::string name = "Menu";
            for (const Json &t : store.table("food_types")) {
                if (t.value("id", Json()) == numberOrNull(type))
                    name = t.value("name", name);
            }
            // The menu goes in first because its rows need the id that insert returns.
            const qint64 menu = store.insert("menus", {{"name", name}});
            const QStringList items = arrayField(req, QStringLiteral("item_id"));
            // The create form sends one category and one type for the whole menu, so each is
            // repeated to the length of the item list: three items of category "2" give "2", "2",
            // "2". The update below reads a separate value for each row instead.
            addRows(store, menu, QStringList(items.size(), category),
                QStringList(items.size(), type), items);
            return HttpResponse::json(200, {{"message", "Menu Created Successfully"}});
        });
    routes.post(
        QStringLiteral("/api/menus/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
            Json *menu = nullptr;
            if (auto refusal = refuseUpdate(store, req, "menus", p.id(), "Menu not found", &menu))
                return *refusal;
            Json &rows = store.table("menu_rows");
            Json kept = Json::array();
            // An update replaces the menu's rows as a whole: rows of other menus are kept, and
            // this menu's are left out. A form without item_id[0] therefore leaves the menu with
            // no rows.
            for (const Json &row : rows) {
                if (row.value("menu_id", Json()) != Json(p.id()))
                    kept.push_back(row);
            }
            // This must come before addRows, which inserts into the same table; assigning `kept`
            // afterwards would wipe out the new rows. The menu's own record, with its name, is not
            // changed.
            rows = kept;
            addRows(store, p.id(), arrayField(req, QStringLiteral("food_category_id")),
                arrayField(req, QStringLiteral("food_type_id")),
                arrayField(req, QStringLiteral("item_id")));
            return HttpResponse::json(200, {{"message", "Menu Updated Successfully"}});
        });
    deleteRoute(routes, store, QStringLiteral("/api/menus"), "menus", "Menu");
}
