// The daily menus: TodayMenuProvider's requests and replies, and the list, new-menu and
// menu-update pages.
#include "core/registry.h"
#include "restaurant/menus/edittodaymenupage.h"
#include "restaurant/menus/newtodaymenupage.h"
#include "restaurant/menus/todayallmenupage.h"
#include "restaurant/menus/todaymenuprovider.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;

namespace {

// Kit is given this token before each test, and holderRequests expects it back in the
// authorization header as "Bearer tok-menus-41c7".
const QString menusToken = QStringLiteral("tok-menus-41c7");
// The expected queries and form fields below are written with these ids, not with names. Picking
// "Rice" and "Lunch" must give category=2&type=10, so a changed id here changes the expectations
// of many tests.
const QByteArray menuCategories = R"([{"id":1,"name":"Breakfast"},{"id":2,"name":"Lunch"}])";
const QByteArray menuTypes = R"([{"id":10,"name":"Rice"},{"id":11,"name":"Drinks"}])";
// The path carries no query. A reply registered under it answers whichever category and type are
// asked for, and a test that cares about the pair reads rawQuery itself.
const QString itemPath = QStringLiteral("/api/get-item-by-type-category");

// Builds the body of an item reply: items({{7, "Tea"}}) gives [{"id":7,"name":"Tea","price":100}].
// The price is a whole number on purpose, since undecodableRepliesKeepLists uses 12.5 as a price
// that cannot be read.
QByteArray items(const QList<QPair<int, const char *>> &list)
{
    // Starting from an array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const auto &[id, name] : list)
        out.push_back({{"id", id}, {"name", name}, {"price", 100}});
    return QByteArray::fromStdString(out.dump());
}

// One row as GET /api/menus/<id> answers it. The row's own id and the item's id are separate:
// row(5, 1, 11, 8, "Cake") is sent back on update as item_id=8, and the 5 does not appear.
Json row(int id, int category, int type, int item, const char *name)
{
    return {{"id", id}, {"date", "2024-03-05"}, {"hotel_id", 1}, {"food_category_id", category},
        {"food_type_id", type}, {"item_id", item}, {"name", name}};
}

QByteArray rows(const Json &list)
{
    return QByteArray::fromStdString(list.dump());
}

// Ticks or unticks row `row` of a table as a click on its box does.
void tick(DataTable *table, int row, bool ticked)
{
    // A failed QVERIFY leaves only this helper. The failure is recorded, but the calling test runs
    // on with the row unchanged.
    QAbstractItemModel *model = table->model();
    QVERIFY(model->flags(model->index(row, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(model->setData(
        model->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}

// Reads the box of each row in table order. Only a full tick counts: a row without a check state
// gives an invalid value, which reads as 0 and so as unticked.
QList<bool> ticks(DataTable *table)
{
    QList<bool> out;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        out.append(table->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return out;
}

} // namespace

// The tests come in three groups: the provider alone, the list and new-menu pages, and the update
// page. They talk to the service inside kit_, so a test registers its replies first, then opens a
// page or calls the provider, and last compares the recorded requests with what the user sees.
class TestMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first test, while init() and cleanup() run around each test
    // function and each of its data rows.
    void initTestCase()
    {
        setUpProgram();
        initRestaurant();
    }
    // The tests count requests from zero and expect the provider's lists to start empty, so none
    // of them may share a Kit with the one before.
    void init() { kit_ = std::make_unique<Kit>(menusToken); }
    // Pages are locals of the test functions, so they are already destroyed when the Kit goes.
    void cleanup() { kit_.reset(); }

    void holderRequests();
    void categoryRefusalSkipsTypes();
    void undecodableRepliesKeepLists_data();
    void undecodableRepliesKeepLists();

    void listPage();

    void newMenuSendsTickedItems_data();
    void newMenuSendsTickedItems();
    void anotherCategoryEmptiesTheChoice();
    void oneItemFromTwoFetches();
    void latestPickDecidesTheTable();
    void itemsThatFailToLoadSaySo();
    void secondOfTwoEqualNamesIsPicked();
    void missingChoiceSendsNothing_data();
    void missingChoiceSendsNothing();
    void newMenuOutcomes_data();
    void newMenuOutcomes();

    void updateSendsTickedRows_data();
    void updateSendsTickedRows();
    void updatePageShowsOnlyItsOwnMenu();
    void lateRowsOfAnotherMenuAreDropped();
    void emptyMenuShowsNoButton();

private:
    // Has to run before a page opens or getallfoodcategory is called, because both lists are
    // fetched right then.
    void serveChoices()
    {
        kit_->service->reply("GET", "/api/food-categories", 200, menuCategories);
        kit_->service->reply("GET", "/api/food-types", 200, menuTypes);
    }
    std::unique_ptr<NewtodaymenuPage> openNew()
    {
        serveChoices();
        auto page = std::make_unique<NewtodaymenuPage>();
        // The page must be shown, since isVisible() on a child is false while its window is
        // hidden.
        page->resize(1083, 700);
        page->show();
        // On failure QTRY_VERIFY does a plain return, which would not compile in a function that
        // returns a pointer, so it sits in a lambda. After a timeout the page is still returned
        // and the test goes on with a recorded failure.
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }
    // Picks a type and a category and waits for the items of the pair.
    void choose(NewtodaymenuPage *page, const QString &type, const QString &category, int rowCount)
    {
        // Only the second pick completes the pair; missingChoiceSendsNothing checks that one half
        // alone fetches nothing.
        QVERIFY(pick(page->typeField(), type));
        QVERIFY(pick(page->categoryField(), category));
        // The wait tells old rows from new ones only by their count. Use it on a table that holds
        // a different number of rows, as the callers do with a table still empty.
        QTRY_COMPARE(page->showiteam()->model()->rowCount(), rowCount);
    }
    // Unlike openNew, this registers no replies: the caller serves the choices and the menu's rows
    // first.
    std::unique_ptr<Edittodaymenupage> openEdit(qint64 id)
    {
        auto page = std::make_unique<Edittodaymenupage>(id);
        page->resize(1083, 700);
        page->show();
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }

    std::unique_ptr<Kit> kit_;
};

// Drives the provider without a page, one call of each kind, and then checks the requests
// together.
void TestMenus::holderRequests()
{
    auto *holder = Registry::instance().get<TodayMenuProvider>();
    serveChoices();
    kit_->service->reply("GET", "/api/menus", 200, R"([{"id":3,"name":"Rice"}])");
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}}));
    kit_->service->reply("DELETE", "/api/menus/3", 200, R"({"message":"gone"})");

    bool loaded = false;
    holder->getallfoodcategory([&](crud::Outcome) { loaded = true; });
    // No event has been handled since the call, so loading has to be switched on by the call
    // itself and not by the reply.
    QVERIFY(holder->loading());
    QTRY_VERIFY(loaded);
    QVERIFY(!holder->loading());
    // One call fills both lists, and its callback comes only after both have arrived; that is why
    // the sizes are read without another wait.
    QCOMPARE(holder->foodtypes().size(), 2);
    QCOMPARE(holder->foodcategories().size(), 2);

    bool listed = false;
    holder->getalltodaymenu([&](crud::Outcome) { listed = true; });
    QTRY_VERIFY(listed);
    QCOMPARE(holder->menus().size(), 1);

    bool fetched = false;
    // The category comes first and the type second, so "2", "10" must go out as
    // category=2&type=10.
    holder->getmenuiteambytypecategory("2", "10", [&](crud::Outcome) { fetched = true; });
    QTRY_VERIFY(fetched);
    QCOMPARE(holder->itemChoicesFor("2", "10").size(), 1);
    // Items are kept under their pair: what was fetched for category 2 must not turn up for
    // category 1 with the same type.
    QVERIFY(holder->itemChoicesFor("1", "10").isEmpty());
    const RecordedRequest query = kit_->service->requests("GET", itemPath).first();
    QCOMPARE(query.rawQuery, "category=2&type=10");

    // A delete changes no list and tells nobody.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    bool deleted = false;
    holder->deletetodaymenu(3, [&](crud::Outcome) { deleted = true; });
    QTRY_VERIFY(deleted);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(holder->menus().size(), 1);
    QTRY_VERIFY(consoleHas(R"({"message":"gone"})"));

    // The JSON headers on every GET and the DELETE, the token read when the request is built.
    QList<RecordedRequest> sent = kit_->service->requests();
    // One each for the categories, the types, the menus, the items and the delete. A repeated or
    // extra request would make it more than five.
    QCOMPARE(sent.size(), 5);
    for (const RecordedRequest &r : sent) {
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        QCOMPARE(r.header("content-type"), "application/json");
        QCOMPARE(r.header("accept"), "application/json");
        QCOMPARE(r.header("authorization"), "Bearer " + menusToken.toUtf8());
    }
}

// The two lists are fetched in a chain, the types only after the categories have succeeded. A
// refusal ends the chain, and the callback still has to come, with loading switched off.
void TestMenus::categoryRefusalSkipsTypes()
{
    auto *holder = Registry::instance().get<TodayMenuProvider>();
    kit_->service->reply("GET", "/api/food-categories", 500, R"({"message":"down"})");
    // Empty until the callback runs, so the wait can tell "not called yet" from every outcome,
    // failures included.
    std::optional<crud::Outcome> outcome;
    holder->getallfoodcategory([&](crud::Outcome o) { outcome = o; });
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, crud::Outcome::Refused);
    QVERIFY(!holder->loading());
    // Nothing sent can only be checked after giving a late request time to go out. Without this
    // the next line could pass too early.
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("GET", "/api/food-types").isEmpty());
    QTRY_VERIFY(consoleHas(R"({"message":"down"})"));
}

// Each row pairs a path with a body that loads and one that answers 200 but cannot be decoded. The
// path also decides which provider method the test calls.
void TestMenus::undecodableRepliesKeepLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QByteArray>("bad");

    QTest::newRow("an item priced 12.5") << itemPath << items({{7, "Tea"}})
                                         << QByteArray(R"([{"id":8,"name":"Cake","price":12.5}])");
    QTest::newRow("a menu row without a date")
        << "/api/menus/4" << rows(Json::array({row(1, 2, 10, 7, "Tea")}))
        << QByteArray(R"([{"id":2,"food_category_id":2,"food_type_id":10,"item_id":8}])");
    // The text "4" is not turned into the number 4; the whole reply is refused as unreadable.
    QTest::newRow("a menu id written as text")
        << "/api/menus" << QByteArray(R"([{"id":4,"name":"Rice"}])")
        << QByteArray(R"([{"id":"4","name":"Rice"}])");
}

// Loads a good reply and then a bad one over the same path. The second must end as Unreadable, not
// as Refused, because the status is 200 and only the body is wrong.
void TestMenus::undecodableRepliesKeepLists()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, bad);
    auto *holder = Registry::instance().get<TodayMenuProvider>();
    const auto load = [&] {
        // The outcome is a local that the callback writes through a reference, so load must wait
        // here until the callback has run.
        std::optional<crud::Outcome> outcome;
        if (path == itemPath)
            holder->getmenuiteambytypecategory("2", "10", [&](crud::Outcome o) { outcome = o; });
        else if (path == "/api/menus")
            holder->getalltodaymenu([&](crud::Outcome o) { outcome = o; });
        else
            holder->getedittodaymenu(4, [&](crud::Outcome o) { outcome = o; });
        [&] { QTRY_VERIFY(outcome.has_value()); }();
        return *outcome;
    };
    // Only one of the three lists is loaded in a data row, so the sum is that list's size: 1 + 0 +
    // 0 after a good reply with one entry.
    const auto held = [&] {
        return holder->itemChoicesFor("2", "10").size() + holder->menus().size()
            + holder->loadedRowsOf(4).size();
    };
    // Answers a single request, which leaves the second load to get the bad body.
    kit_->service->replyOnce("GET", path, 200, good);
    QCOMPARE(load(), crud::Outcome::Success);
    QCOMPARE(held(), 1);

    // Created after the good load, so it counts only what the bad reply causes.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    kit_->service->replyOnce("GET", path, 200, bad);
    QCOMPARE(load(), crud::Outcome::Unreadable);
    // This holds for the menu rows too: they go from 1 to 0 below, yet no change is announced. A
    // page cannot rely on the signal to learn of that.
    QCOMPARE(changed.count(), 0);
    if (path == "/api/menus/4") {
        // A row load empties the rows held as it starts: what failed to load is never shown.
        QCOMPARE(held(), 0);
    } else {
        QCOMPARE(held(), 1);
    }
}

void TestMenus::listPage()
{
    kit_->service->reply(
        "GET", "/api/menus", 200, R"([{"id":1,"name":"Rice"},{"id":2,"name":"Drinks"}])");
    kit_->service->reply("DELETE", "/api/menus/2", 200, R"({"message":"deleted"})");
    TodayAllmenuPage page;
    // The constructor starts the load, so the page is busy before any event is handled.
    QVERIFY(page.isBusy());
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(headerTexts(page.table()), (QStringList {"Type", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Rice", "Drinks"}));

    // The signal carries a row index, not an id: row 1 is "Drinks" with id 2, hence the DELETE to
    // /api/menus/2 below.
    Q_EMIT page.table()->deleteClicked(1);
    Alert *alert = AlertSeam::openAlerts().first();
    // The delete goes through an alert, and the request is looked for only after OK has closed it.
    alert->pressOk();
    QVERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(kit_->service->requests("DELETE", "/api/menus/2").size(), 1);
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("DELETE", "/api/menus/2").size(), 1);
    // Still the one GET from opening the page: a delete does not load the list again, which is why
    // "Drinks" stays in the table.
    QCOMPARE(kit_->service->requests("GET", "/api/menus").size(), 1);
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Rice", "Drinks"}));
    QVERIFY(Notifications::history().isEmpty());

    // Row 0 has id 1. The update page becomes the inner page of the controller, with the menu's id
    // in its descriptor.
    Q_EMIT page.table()->editClicked(0);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "Edittodaymenupage");
    QCOMPARE(shown.id(), 1);
}

// The fields are indexed by the order of ticking, not by the order of the table.
void TestMenus::newMenuSendsTickedItems_data()
{
    QTest::addColumn<QList<int>>("toggles"); // rows clicked in turn
    QTest::addColumn<QStringList>("sent");

    // A menu may be saved without items; the category and type still go out.
    QTest::newRow("no item ticked: the two ids")
        << QList<int> {} << QStringList {"food_category_id=2", "food_type_id=10"};
    // Row 2 is Soup with id 9 and row 0 is Tea with id 7, so Soup takes index 0.
    QTest::newRow("two items, in the order ticked") << QList<int> {2,
        0} << QStringList {"food_category_id=2", "food_type_id=10", "item_id[0]=9", "item_id[1]=7"};
    // Cake is ticked, then Tea, then Cake is unticked. Tea moves up from second place to index 0,
    // leaving no gap in the numbering.
    QTest::newRow("ticked and unticked") << QList<int> {
        1, 0, 1} << QStringList {"food_category_id=2", "food_type_id=10", "item_id[0]=7"};
}

void TestMenus::newMenuSendsTickedItems()
{
    QFETCH(QList<int>, toggles);
    QFETCH(QStringList, sent);
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}, {8, "Cake"}, {9, "Soup"}}));
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    auto page = openNew();
    // isVisibleTo asks whether the table would show within the page. It stays hidden until a pair
    // has been picked and its items are there.
    QVERIFY(!page->showiteam()->isVisibleTo(page.get()));
    choose(page.get(), "Rice", "Lunch", 3);
    QVERIFY(page->showiteam()->isVisibleTo(page.get()));
    QCOMPARE(headerTexts(page->showiteam()), QStringList {"Iteam"});
    QCOMPARE(columnTexts(page->showiteam(), 0), (QStringList {"Tea", "Cake", "Soup"}));
    // Flips the state the row has now, so a row named twice ends as it began.
    for (int r : toggles)
        tick(page->showiteam(), r, !ticks(page->showiteam()).at(r));

    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", "/api/menus").first();
    QCOMPARE(sentFields(r), sent);
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    // The boundary differs from request to request, so only the start of the header is compared.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Menu add Successfull"});

    // The page stays as it is; another press sends the menu again.
    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 2);
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus").at(1)), sent);
}

// Ticks belong to the items of one pair. After the category changes, neither the table nor the
// saved menu may still carry the old ones.
void TestMenus::anotherCategoryEmptiesTheChoice()
{
    // The two categories share no item id (7 and 8 against 20 and 21), so a tick left over from
    // "Lunch" would show up in the saved fields.
    kit_->service->replyWith("GET", itemPath, [](const RecordedRequest &r) {
        if (r.rawQuery == "category=2&type=10")
            return HttpResponse::json(
                200, Json::parse(items({{7, "Tea"}, {8, "Cake"}}).toStdString()));
        return HttpResponse::json(
            200, Json::parse(items({{20, "Toast"}, {21, "Eggs"}}).toStdString()));
    });
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    auto page = openNew();
    choose(page.get(), "Rice", "Lunch", 2);
    tick(page->showiteam(), 0, true);
    tick(page->showiteam(), 1, true);
    QCOMPARE(page->tickAllBox()->checkState(), Qt::Checked);

    QVERIFY(pick(page->categoryField(), "Breakfast"));
    // Waits for the names and not the row count, because both categories have two items and a
    // count of 2 would be met by the old rows.
    QTRY_COMPARE(columnTexts(page->showiteam(), 0), (QStringList {"Toast", "Eggs"}));
    QCOMPARE(ticks(page->showiteam()), (QList<bool> {false, false}));
    QCOMPARE(page->tickAllBox()->checkState(), Qt::Unchecked);
    tick(page->showiteam(), 1, true);
    // One of two rows ticked gives the middle state of the header's box; both gave Checked above
    // and none gave Unchecked.
    QCOMPARE(page->tickAllBox()->checkState(), Qt::PartiallyChecked);

    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus").first()),
        (QStringList {"food_category_id=1", "food_type_id=10", "item_id[0]=21"}));
}

void TestMenus::oneItemFromTwoFetches()
{
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}, {8, "Cake"}}));
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    auto page = openNew();
    choose(page.get(), "Rice", "Lunch", 2);
    tick(page->showiteam(), 0, true);

    // The same category again: a new fetch of the same items, and the tick stays on the item.
    QVERIFY(pick(page->categoryField(), "Lunch"));
    // Picking the same category is not skipped. The wait for a second request proves that the
    // ticks checked below have been through a new fetch.
    QTRY_COMPARE(kit_->service->requests("GET", itemPath).size(), 2);
    settle(*kit_->service);
    QTRY_COMPARE(ticks(page->showiteam()), (QList<bool> {true, false}));

    // The header's box ticks the others; pressed again it unticks all, then ticks all.
    page->tickAllBox()->click();
    // From a partly ticked table the first click completes the ticks and does not clear them.
    QCOMPARE(ticks(page->showiteam()), (QList<bool> {true, true}));
    page->tickAllBox()->click();
    QCOMPARE(ticks(page->showiteam()), (QList<bool> {false, false}));
    page->tickAllBox()->click();
    // After everything was unticked, ticking all fills the selection in table order.
    QCOMPARE(page->selection(), (QList<qint64> {7, 8}));

    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus").first()),
        (QStringList {"food_category_id=2", "food_type_id=10", "item_id[0]=7", "item_id[1]=8"}));
}

// Two fetches are under way at once and their answers arrive in reverse order. The table and the
// saved menu must follow the last pick, not the last answer.
void TestMenus::latestPickDecidesTheTable()
{
    // A held reply is kept back by the service until release() is called.
    ReplyOptions held;
    held.held = true;
    // One-time replies are used up in order: the first request, for "Lunch", gets the held Tea,
    // and the second, for "Breakfast", gets Toast and Eggs.
    kit_->service->replyOnce("GET", itemPath, 200, items({{7, "Tea"}}), held);
    kit_->service->replyOnce("GET", itemPath, 200, items({{20, "Toast"}, {21, "Eggs"}}));
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    auto page = openNew();
    QVERIFY(pick(page->typeField(), "Rice"));
    QVERIFY(pick(page->categoryField(), "Lunch"));
    // The first request must have reached the service before the next pick, or the held reply
    // could go to the wrong one.
    QTRY_COMPARE(kit_->service->requests("GET", itemPath).size(), 1);
    QVERIFY(pick(page->categoryField(), "Breakfast"));
    QTRY_COMPARE(page->showiteam()->model()->rowCount(), 2);
    tick(page->showiteam(), 0, true);

    // The answer to the earlier pick arrives last and changes nothing.
    auto *holder = Registry::instance().get<TodayMenuProvider>();
    // The late answer should leave no trace on the page, so the provider's signal is the only sign
    // that it has been handled.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    QCOMPARE(kit_->service->release("GET", itemPath), 1);
    QTRY_COMPARE(changed.count(), 1);
    // Gives the page a chance to react to the signal, so that a wrong update would be seen by the
    // next line.
    QCoreApplication::processEvents();
    QCOMPARE(columnTexts(page->showiteam(), 0), (QStringList {"Toast", "Eggs"}));

    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus").first()),
        (QStringList {"food_category_id=1", "food_type_id=10", "item_id[0]=20"}));
}

// Items that could not be loaded are not a pair without items: the page says so in the table's
// place, "Save" sends nothing, and "Reload" fetches the pair's items again.
void TestMenus::itemsThatFailToLoadSaySo()
{
    kit_->service->reply("GET", itemPath, 500, QByteArray("<html>Server Error</html>"));
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    auto page = openNew();
    QVERIFY(pick(page->typeField(), "Rice"));
    QVERIFY(pick(page->categoryField(), "Lunch"));
    QTRY_VERIFY(page->itemsFailure()->isVisible());
    QCOMPARE(page->itemsFailure()->text(), QStringLiteral("The items could not be loaded."));
    QVERIFY(!page->showiteam()->isVisible());
    // The pair is fully picked here, so it is the failed load that keeps the menu from being sent.
    press(page.get());
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/menus").isEmpty());

    // Takes the place of the failing reply for the same path, so the next fetch succeeds.
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}}));
    QTest::mouseClick(page->itemsFailure()->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(columnTexts(page->showiteam(), 0), QStringList {"Tea"});
    QVERIFY(page->showiteam()->isVisible());
    QVERIFY(!page->itemsFailure()->isVisible());
    // "Reload" asks again for what the picks asked.
    const QStringList fetched = kit_->service->queries("GET", itemPath);
    QCOMPARE(fetched.size(), 2);
    QCOMPARE(fetched.first(), fetched.last());
}

// Two categories named "Lunch": the second picked is the one asked about and sent.
void TestMenus::secondOfTwoEqualNamesIsPicked()
{
    // Ids 2 and 5 share a name, so a page that looked up the choice by its text would ask about 2.
    kit_->service->reply("GET", "/api/food-categories", 200,
        R"([{"id":1,"name":"Breakfast"},{"id":2,"name":"Lunch"},{"id":5,"name":"Lunch"}])");
    kit_->service->reply("GET", "/api/food-types", 200, menuTypes);
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}}));
    kit_->service->reply("POST", "/api/menus", 200, R"({"message":"saved"})");
    NewtodaymenuPage page;
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(pick(page.typeField(), "Rice"));
    // The last argument picks among equal names, counted from 0: 1 is the second "Lunch", id 5.
    QVERIFY(pick(page.categoryField(), "Lunch", 1));
    // Each pick may ask for the items; the answers may arrive in any order, so what was asked is
    // compared as a whole: the second "Lunch" was asked about, the first never.
    QTRY_VERIFY(kit_->service->queries("GET", itemPath).contains("category=5&type=10"));
    for (const QString &query : kit_->service->queries("GET", itemPath))
        QVERIFY2(!query.contains("category=2"), qPrintable(query));
    QTRY_COMPARE(page.showiteam()->model()->rowCount(), 1);
    press(&page);
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
    // No item was ticked, so only the two ids are sent, and the category must again be 5.
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus").first()),
        (QStringList {"food_category_id=5", "food_type_id=10"}));
}

// An empty type or category means that the field is left alone; an empty error means that its line
// must show nothing.
void TestMenus::missingChoiceSendsNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("typeError");
    QTest::addColumn<QString>("categoryError");

    QTest::newRow("neither") << ""
                             << ""
                             << "Select Food Type"
                             << "Select Category";
    QTest::newRow("no type") << ""
                             << "Lunch"
                             << "Select Food Type"
                             << "";
    QTest::newRow("no category") << "Rice"
                                 << ""
                                 << ""
                                 << "Select Category";
}

void TestMenus::missingChoiceSendsNothing()
{
    QFETCH(QString, type);
    QFETCH(QString, category);
    QFETCH(QString, typeError);
    QFETCH(QString, categoryError);
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}}));
    auto page = openNew();
    if (!type.isEmpty())
        QVERIFY(pick(page->typeField(), type));
    if (!category.isEmpty())
        QVERIFY(pick(page->categoryField(), category));
    press(page.get());
    // The errors are compared right after the press without waiting, so the check has to run
    // within the press itself.
    QCOMPARE(errorLine(page.get(), page->typeField()), typeError);
    QCOMPARE(errorLine(page.get(), page->categoryField()), categoryError);
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/menus").isEmpty());
    // With one half chosen nothing is fetched.
    QVERIFY(kit_->service->requests("GET", itemPath).isEmpty());
    QVERIFY(Notifications::history().isEmpty());
}

void TestMenus::newMenuOutcomes_data()
{
    QTest::addColumn<int>("status");
    // With drop set, the request gets no answer and the status is not used, hence the 0 in that
    // row.
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("shown");

    // A refusal is a definite answer and gets the plain message, while a missing reply gets the
    // floating one.
    QTest::newRow("refused") << 422 << false << QStringList {"plain: Menu add Unsuccessfull"};
    // Whether the menu was added is not known: the user is told so.
    QTest::newRow("no reply") << 0 << true << QStringList {"floating: " + crud::noReplyText()};
}

void TestMenus::newMenuOutcomes()
{
    QFETCH(int, status);
    QFETCH(bool, drop);
    QFETCH(QStringList, shown);
    kit_->service->reply("GET", itemPath, 200, items({{7, "Tea"}}));
    if (drop)
        kit_->service->drop("POST", "/api/menus");
    else
        kit_->service->reply("POST", "/api/menus", status, R"({"errors":"no"})");
    auto page = openNew();
    choose(page.get(), "Rice", "Lunch", 1);
    press(page.get());
    // Saving has to be on as soon as the press returns; the next line then waits for it to end,
    // with or without a reply.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QCoreApplication::processEvents();
    QTRY_COMPARE(notificationTexts(), shown);
    // The request must not be repeated after a missing reply: the first may have been carried out,
    // and a second could add the menu twice.
    QCOMPARE(kit_->service->requests("POST", "/api/menus").size(), 1);
}

void TestMenus::updateSendsTickedRows_data()
{
    QTest::addColumn<QList<int>>("toggles"); // rows clicked in turn
    QTest::addColumn<QStringList>("sent");

    // Rows start ticked, so an untouched page sends the whole menu back. The third row has no
    // category, and that goes out as the text "null", which keeps its index in step with the type
    // and the item.
    QTest::newRow("every row, as loaded")
        << QList<int> {}
        << QStringList {"_method=put", "food_category_id[0]=2", "food_type_id[0]=10",
               "item_id[0]=7", "food_category_id[1]=1", "food_type_id[1]=11", "item_id[1]=8",
               "food_category_id[2]=null", "food_type_id[2]=10", "item_id[2]=9"};
    // Unticking everything still sends a request, with no row fields in it.
    QTest::newRow("all unticked") << QList<int> {0, 1, 2} << QStringList {"_method=put"};
    // Tea is unticked and ticked again. It leaves the front and joins the end, so the items go out
    // as 8, 9, 7 and the indexes are given anew.
    QTest::newRow("a row ticked again goes last")
        << QList<int> {0, 0}
        << QStringList {"_method=put", "food_category_id[0]=1", "food_type_id[0]=11",
               "item_id[0]=8", "food_category_id[1]=null", "food_type_id[1]=10", "item_id[1]=9",
               "food_category_id[2]=2", "food_type_id[2]=10", "item_id[2]=7"};
}

void TestMenus::updateSendsTickedRows()
{
    QFETCH(QList<int>, toggles);
    QFETCH(QStringList, sent);
    serveChoices();
    Json menu = Json::array(
        {row(1, 2, 10, 7, "Tea"), row(2, 1, 11, 8, "Cake"), row(3, 2, 10, 9, "Soup")});
    // row() takes whole numbers only, so the missing category is put in afterwards.
    menu[2]["food_category_id"] = nullptr;
    kit_->service->reply("GET", "/api/menus/4", 200, rows(menu));
    // The update travels as a POST whose _method=put field names the real method, so the reply is
    // registered under POST.
    kit_->service->reply("POST", "/api/menus/4", 200, R"({"message":"updated"})");
    auto page = openEdit(4);
    QCOMPARE(page->tickBoxes().size(), 3);
    for (QCheckBox *box : page->tickBoxes())
        QVERIFY(box->isChecked());
    // Each row shows its type and category by name, and cannot change them.
    auto *type = field<DropdownTextFrom>(page.get(), "Type");
    // The values compared are those of the first row: type 10 is "Rice" and the item is "Tea".
    QCOMPARE(type->currentChoice(), "Rice");
    QVERIFY(!type->isEnabled());
    QCOMPARE(field<TextFromPage>(page.get(), "Iteam")->text(), "Tea");
    QCOMPARE(page->saveButton()->button()->text(), "Update");

    for (int r : toggles)
        page->tickBoxes().at(r)->click();
    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus/4").size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", "/api/menus/4").first();
    QCOMPARE(sentFields(r), sent);
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Today Menu Update Successfull"});
}

// Both pages use the same provider, which still exists after the first page closes. Rows of menu 1
// must not be shown or saved under menu 2 when menu 2 fails to load.
void TestMenus::updatePageShowsOnlyItsOwnMenu()
{
    serveChoices();
    kit_->service->reply("GET", "/api/menus/1", 200,
        rows(Json::array({row(1, 2, 10, 7, "Tea"), row(2, 2, 10, 8, "Cake")})));
    kit_->service->reply("GET", "/api/menus/2", 500, R"({"message":"broken"})");
    {
        // The inner scope destroys the first page before the second opens, so only the provider
        // could carry rows from one to the other.
        auto first = openEdit(1);
        QCOMPARE(first->tickBoxes().size(), 2);
    }
    auto second = openEdit(2);
    // A refused load makes the page unavailable; emptyMenuShowsNoButton covers the menu that loads
    // with no rows, which is a different state.
    QVERIFY(second->isUnavailable());
    QVERIFY(second->tickBoxes().isEmpty());
    // Runs the page's check directly and not through the button, so it is the check itself that
    // must refuse to send.
    second->validationchack();
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/menus/2").isEmpty());
    QVERIFY(kit_->service->requests("POST", "/api/menus/1").isEmpty());
}

// The first page is closed while its request is still unanswered, and the answer comes only after
// the second menu has loaded.
void TestMenus::lateRowsOfAnotherMenuAreDropped()
{
    serveChoices();
    ReplyOptions held;
    held.held = true;
    // Menu 1 has one row and menu 2 has two, so the number of boxes shows whose rows are on the
    // page.
    kit_->service->reply(
        "GET", "/api/menus/1", 200, rows(Json::array({row(1, 2, 10, 7, "Tea")})), held);
    kit_->service->reply("GET", "/api/menus/2", 200,
        rows(Json::array({row(5, 1, 11, 8, "Cake"), row(6, 1, 11, 9, "Soup")})));
    kit_->service->reply("POST", "/api/menus/2", 200, R"({"message":"updated"})");
    {
        Edittodaymenupage first(1);
        // Without this wait the page could be gone before its request is sent, and there would be
        // nothing to release.
        QTRY_COMPARE(kit_->service->requests("GET", "/api/menus/1").size(), 1);
    }
    auto second = openEdit(2);
    // A result of 1 confirms that the held answer was let go now, after the second page finished
    // loading.
    QCOMPARE(kit_->service->release("GET", "/api/menus/1"), 1);
    settle(*kit_->service);
    QCoreApplication::processEvents();
    QCOMPARE(second->tickBoxes().size(), 2);
    press(second.get());
    QTRY_COMPARE(kit_->service->requests("POST", "/api/menus/2").size(), 1);
    // Items 8 and 9 belong to menu 2; item 7 here would mean that the late row had replaced or
    // joined them.
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/menus/2").first()),
        (QStringList {"_method=put", "food_category_id[0]=1", "food_type_id[0]=11", "item_id[0]=8",
            "food_category_id[1]=1", "food_type_id[1]=11", "item_id[1]=9"}));
}

void TestMenus::emptyMenuShowsNoButton()
{
    serveChoices();
    kit_->service->reply("GET", "/api/menus/3", 200, "[]");
    auto page = openEdit(3);
    // An empty list is a successful load, so the page is available; it only has nothing to tick.
    QVERIFY(!page->isUnavailable());
    QVERIFY(page->tickBoxes().isEmpty());
    // With no rows there is nothing to update, so the button is hidden in the page.
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
}

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
