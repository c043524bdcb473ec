// The restaurant's setup lists (food types, food categories, food VAT rates, tables): what goes
// on the wire, what the pages and their dialogs show, and how each outcome leaves them.
#include "core/registry.h"
#include "restaurant/foodcategorypage.h"
#include "restaurant/foodcategoryprovider.h"
#include "restaurant/foodtypepage.h"
#include "restaurant/foodtypesprovider.h"
#include "restaurant/foodvatpage.h"
#include "restaurant/foodvatprovider.h"
#include "restaurant/restaurant.h"
#include "restaurant/tablepage.h"
#include "restaurant/tableprovider.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/formdialog.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagekit;

namespace {

// Handed to the Kit before each test; onTheWire compares the authorization header with "Bearer "
// plus this same constant, so both ends follow a change made here.
const QString setupListsToken = QStringLiteral("tok-setuplists-41c7");

// One of the four lists: its path, a body of two rows, and its page.
struct List {
    // The key that path(), twoRows() and make() branch on. "types", "categories" and "vats" are
    // matched by spelling and anything else falls through to the tables, so a mistyped name tests
    // the tables without an error.
    QString name;

    // The path of the whole list, used for GET and for creating. Tests append "/" and an id to
    // reach one record, such as "/api/food-vats/2".
    QString path() const
    {
        if (name == "types")
            return QStringLiteral("/api/food-types");
        if (name == "categories")
            return QStringLiteral("/api/food-categories");
        if (name == "vats")
            return QStringLiteral("/api/food-vats");
        return QStringLiteral("/api/tables");
    }
    bool isTables() const { return name == "tables"; }
    // Ids are 1 and 2 in row order, so table row r holds id r + 1: an edit or delete of row 1 must
    // go to path() + "/2". Values are JSON strings, and the capacity "six" shows that the column
    // takes text that is no number.
    QByteArray twoRows() const
    {
        if (name == "vats")
            return R"([{"id":1,"percent":"5"},{"id":2,"percent":"7.5"}])";
        if (isTables())
            return R"([{"id":1,"number":"A1","capacity":"4"},)"
                   R"({"id":2,"number":"B2","capacity":"six"}])";
        // Food types and food categories share one record shape, an id and a name, so one body
        // serves both.
        return R"([{"id":1,"name":"Rice"},{"id":2,"name":"Drinks"}])";
    }
    // The page is made without a parent, so the caller owns it; the tests put it in a unique_ptr
    // at once.
    SetupListPage *make() const
    {
        if (name == "types")
            return new Foodtypepage;
        if (name == "categories")
            return new FoodCategorypage;
        if (name == "vats")
            return new FoodVatpage;
        return new TablePage;
    }
};

const QStringList allLists {"types", "categories", "vats", "tables"};

// Reads the texts of one column from the model and not from the screen, so it also works while the
// page hides its table, as in decodeFailureKeepsRows.
QStringList column(DataTable *table, int c)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, c).data().toString());
    return out;
}

// Takes the last entry of the open dialogs as the one just opened, or null when none is open.
// Callers that go on to use the result rely on a dialog being there.
FormDialog *openDialog()
{
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// The order of the result matters: tests treat index 0 as the name, percent or number field and
// index 1 as the capacity. A null dialog gives an empty list.
QList<TextFromPage *> dialogFields(FormDialog *dialog)
{
    return dialog ? dialog->findChildren<TextFromPage *>() : QList<TextFromPage *>();
}

} // namespace

class TestSetupLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first init(), so the program-wide set-up is not repeated
    // for each data row.
    void initTestCase()
    {
        setUpProgram();
        initRestaurant();
    }
    // Runs before each test function and again before each data row. A new Kit starts with no
    // recorded requests, which the exact counts in the tests (one GET, one POST) depend on.
    void init() { kit_ = std::make_unique<Kit>(setupListsToken); }
    // The pages are locals of the test functions, so they are destroyed before the Kit goes here.
    void cleanup() { kit_.reset(); }

    void onTheWire_data();
    void onTheWire();
    void pageShowsItsList_data();
    void pageShowsItsList();
    void firstLoadEndsWithoutUsableReply_data();
    void firstLoadEndsWithoutUsableReply();
    void decodeFailureKeepsRows_data();
    void decodeFailureKeepsRows();
    void dialogLooks_data();
    void dialogLooks();
    void dialogOutcomes_data();
    void dialogOutcomes();
    void emptyFieldSendsNothing_data();
    void emptyFieldSendsNothing();
    void oneRequestPerSave();
    void deleteSendsOnceAndRowStays_data();
    void deleteSendsOnceAndRowStays();
    void recordWithoutIdIsNoRow();
    void menuOpensThePages();

private:
    std::unique_ptr<SetupListPage> openPage(const List &list);
    // Counts the list's GET requests since init(). Opening a page accounts for one, so a result of
    // 2 means a single reload.
    int fetches(const List &list) const
    {
        return int(kit_->service->requests("GET", list.path()).size());
    }
    // Opens the new (row < 0) or the edit dialog of row `row`.
    FormDialog *openDialogOf(SetupListPage *page, int row);

    std::unique_ptr<Kit> kit_;
};

// Gives back a shown page whose two rows have arrived. The reply is set before the page is made
// because a page is already busy loading when its constructor returns.
std::unique_ptr<SetupListPage> TestSetupLists::openPage(const List &list)
{
    kit_->service->reply("GET", list.path(), 200, list.twoRows());
    std::unique_ptr<SetupListPage> page(list.make());
    page->resize(1083, 600);
    page->show();
    // On a timeout QTRY_COMPARE executes a plain "return;", which does not compile in a function
    // that returns a value, hence the lambda returning void. A timeout is recorded as a failure
    // but leaves just the lambda, so the page is still handed back.
    [&] { QTRY_COMPARE(page->table()->model()->rowCount(), 2); }();
    return page;
}

// The new dialog is opened by a real click, the edit dialog by emitting the table's own signal,
// which avoids finding the painted button's position. The row is a table index, not a record id.
// The dialog is looked up right after, so it has to open without blocking.
FormDialog *TestSetupLists::openDialogOf(SetupListPage *page, int row)
{
    if (row < 0)
        QTest::mouseClick(page->newButton(), Qt::LeftButton);
    else
        Q_EMIT page->table()->editClicked(row);
    return openDialog();
}

// Each row names a provider call and the exact request expected from it. An update is a POST to
// the record's path with "_method":"put" in the body; the 7 in the paths is the id that onTheWire
// passes. Bodies are compared byte for byte, so key order and spacing count.
void TestSetupLists::onTheWire_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("types, fetch") << "types"
                                  << "fetch" << QByteArray("GET") << "/api/food-types"
                                  << QByteArray();
    QTest::newRow("types, create")
        << "types"
        << "create" << QByteArray("POST") << "/api/food-types" << QByteArray(R"({"name":"Soup"})");
    QTest::newRow("types, update") << "types"
                                   << "update" << QByteArray("POST") << "/api/food-types/7"
                                   << QByteArray(R"({"name":"Soup","_method":"put"})");
    QTest::newRow("types, delete")
        << "types"
        << "delete" << QByteArray("DELETE") << "/api/food-types/7" << QByteArray();
    QTest::newRow("categories, create") << "categories"
                                        << "create" << QByteArray("POST") << "/api/food-categories"
                                        << QByteArray(R"({"name":"Soup"})");
    QTest::newRow("categories, update")
        << "categories"
        << "update" << QByteArray("POST") << "/api/food-categories/7"
        << QByteArray(R"({"name":"Soup","_method":"put"})");
    QTest::newRow("categories, delete")
        << "categories"
        << "delete" << QByteArray("DELETE") << "/api/food-categories/7" << QByteArray();
    QTest::newRow("vats, fetch") << "vats"
                                 << "fetch" << QByteArray("GET") << "/api/food-vats"
                                 << QByteArray();
    // "Soup" as a percent shows that the provider sends the text as given, without checking that
    // it is a number.
    QTest::newRow("vats, create") << "vats"
                                  << "create" << QByteArray("POST") << "/api/food-vats"
                                  << QByteArray(R"({"percent":"Soup"})");
    QTest::newRow("vats, update") << "vats"
                                  << "update" << QByteArray("POST") << "/api/food-vats/7"
                                  << QByteArray(R"({"percent":"Soup","_method":"put"})");
    QTest::newRow("tables, fetch") << "tables"
                                   << "fetch" << QByteArray("GET") << "/api/tables" << QByteArray();
    // The capacity "four" goes out as a JSON string, again without a conversion to a number.
    QTest::newRow("tables, create") << "tables"
                                    << "create" << QByteArray("POST") << "/api/tables"
                                    << QByteArray(R"({"number":"A1","capacity":"four"})");
    QTest::newRow("tables, update")
        << "tables"
        << "update" << QByteArray("POST") << "/api/tables/7"
        << QByteArray(R"({"number":"A1","capacity":"four","_method":"put"})");
    QTest::newRow("tables, delete")
        << "tables"
        << "delete" << QByteArray("DELETE") << "/api/tables/7" << QByteArray();
}

// Calls the providers without a page, turning the list and operation names into a method call. In
// each list's branch the last else takes the operations not named before it, so a new data row
// with another operation needs its own branch here.
void TestSetupLists::onTheWire()
{
    QFETCH(QString, list);
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    // One reply serves reads and writes. It is a JSON object and not an array, which is why a
    // fetch ends as Unreadable although the status is 200, while a write with the same reply is a
    // Success.
    kit_->service->reply(method, path, 200, R"({"message":"ok"})");
    auto *types = Registry::instance().get<FoodtypesProvider>();
    auto *categories = Registry::instance().get<FoodCategoryprovider>();
    auto *vats = Registry::instance().get<Foodvatprovider>();
    auto *tables = Registry::instance().get<TableProvider>();
    // Empty until the callback has run, so "not finished yet" can be told apart from every
    // outcome.
    std::optional<crud::Outcome> outcome;
    // Captures a local by reference, so the callback has to run while this function is still
    // active; the QTRY_VERIFY below waits for that.
    const auto done = [&outcome](crud::Outcome o) { outcome = o; };
    const QString value = QStringLiteral("Soup");
    if (list == "types") {
        if (operation == "fetch")
            types->getfoodtypes(done);
        else if (operation == "create")
            types->newfoodtype(value, done);
        else if (operation == "update")
            types->updatefoodtype(7, value, done);
        else
            types->deletefoodtype(7, done);
    } else if (list == "categories") {
        if (operation == "create")
            categories->newfoodcategory(value, done);
        else if (operation == "update")
            categories->updatefoodcategory(7, value, done);
        else
            categories->deletefoodcategory(7, done);
    } else if (list == "vats") {
        if (operation == "fetch")
            vats->getallfoodvat(done);
        else if (operation == "create")
            vats->newfoodvat(value, done);
        else
            vats->updatefoodvat(7, value, done);
    } else {
        if (operation == "fetch")
            tables->getalltable(done);
        else if (operation == "create")
            tables->newtable("A1", "four", done);
        else if (operation == "update")
            tables->updatetable(7, "A1", "four", done);
        else
            tables->deletetable(7, done);
    }
    // The providers answer later through the event loop; the outcome may be dereferenced only
    // after this check.
    QTRY_VERIFY(outcome.has_value());
    // A write's reply body is not read: a reply that is no list is still a success.
    QCOMPARE(*outcome, operation == "fetch" ? crud::Outcome::Unreadable : crud::Outcome::Success);

    // Filtered by method and path, so a request sent to another path shows up here as a count of
    // 0.
    const QList<RecordedRequest> sent = kit_->service->requests(method, path);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &r = sent.first();
    // The comparison is of the whole list, so an extra header, a missing one or a different order
    // fails.
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + setupListsToken.toUtf8());
    QCOMPARE(r.body, body);
    // Only POST, GET and DELETE: an update is never a PUT.
    QVERIFY(kit_->service->requests("PUT", path).isEmpty());
    // A write's reply body goes to the debug console whatever the status.
    if (operation != "fetch")
        QTRY_VERIFY(consoleHas(R"({"message":"ok"})"));
}

// Expected title, button text, column headers and first column for each list. The VAT values are
// expected just as the service sent them, "5" and "7.5", with no percent sign and no padding to
// equal decimals.
void TestSetupLists::pageShowsItsList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("firstColumn");

    QTest::newRow("types") << "types"
                           << "Food Type"
                           << "New Food Type" << QStringList {"Name", "Action"}
                           << QStringList {"Rice", "Drinks"};
    QTest::newRow("categories") << "categories"
                                << "Food Category"
                                << "New Food Category" << QStringList {"Name", "Action"}
                                << QStringList {"Rice", "Drinks"};
    QTest::newRow("vats") << "vats"
                          << "Food Vat"
                          << "New Food Vat" << QStringList {"Percent", "Action"}
                          << QStringList {"5", "7.5"};
    QTest::newRow("tables") << "tables"
                            << "Table"
                            << "New Table" << QStringList {"Number", "Capacity", "Action"}
                            << QStringList {"A1", "B2"};
}

// Follows a page through its first load: busy with a spinner, then filled from the reply.
void TestSetupLists::pageShowsItsList()
{
    QFETCH(QString, list);
    QFETCH(QString, title);
    QFETCH(QString, newButton);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, firstColumn);
    const List l {list};

    // The delay of 150 ms keeps the page loading long enough for the busy checks below to run
    // before the reply is in.
    kit_->service->reply("GET", l.path(), 200, l.twoRows(), delayed(150));
    std::unique_ptr<SetupListPage> page(l.make());
    page->resize(1083, 600);
    page->show();
    // Until the list arrives the spinner stands in place of the table: no empty table is shown.
    QVERIFY(page->isBusy());
    QVERIFY(page->spinner()->isVisible());
    // isVisibleTo() asks whether the table itself is hidden inside the page, whatever the state of
    // the page's own window.
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    QVERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));

    QCOMPARE(page->titleBar()->titleLabel()->text(), title);
    QCOMPARE(page->newButton()->text(), newButton);
    QStringList shownHeaders;
    // The column count comes from the model, so a column too many or too few fails the comparison
    // as well as a wrong text.
    for (int c = 0; c < page->table()->model()->columnCount(); ++c)
        shownHeaders.append(page->table()->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(shownHeaders, headers);
    QCOMPARE(column(page->table(), 0), firstColumn);
    if (l.isTables())
        QCOMPARE(column(page->table(), 1), (QStringList {"4", "six"}));
    QVERIFY(!page->table()->tableModel()->isStriped());
    // Row 1 is the last row; a rectangle that is not empty means that a delete button is laid out
    // there.
    QVERIFY(!page->table()->actionButtonRect(1, TableAction::Delete).isEmpty());
    // Making, resizing and showing the page together cause one load, not one each.
    QCOMPARE(fetches(l), 1);
}

// Three ways for the first load to fail: the connection ends without a reply, the body cannot be
// parsed, or the status is an error with a readable body. All three must leave the page in the
// same state.
void TestSetupLists::firstLoadEndsWithoutUsableReply_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no reply") << "drop";
    QTest::newRow("not JSON") << "not json";
    QTest::newRow("status 500") << "500";
}

// The food types stand for the four lists here; just the kind of failure varies.
void TestSetupLists::firstLoadEndsWithoutUsableReply()
{
    QFETCH(QString, how);
    const List types {"types"};
    if (how == "drop")
        kit_->service->drop("GET", types.path());
    else if (how == "not json")
        kit_->service->replyNotJson("GET", types.path());
    else
        kit_->service->reply("GET", types.path(), 500, R"({"message":"Server Error"})");
    // The page is not shown in this test, so its parts are checked with isVisibleTo(); isVisible()
    // would be false for children of a hidden page.
    std::unique_ptr<SetupListPage> page(types.make());
    QVERIFY(page->isBusy());
    QTRY_VERIFY(!page->isBusy());
    // The list could not be loaded: the page says so in place of the table, and "New ..." stays.
    QVERIFY(page->loadFailure()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QVERIFY(page->newButton()->isVisibleTo(page.get()));
    // A failed load is told inside the page, so no notification may be raised as well.
    QVERIFY(Notifications::history().isEmpty());
}

// Bodies that arrive with status 200 but hold no usable row. Types are strict: a percent or
// capacity must be a JSON string, so 15 fails where "15" would pass, and an id must be a whole
// number, so both "3" and 3.0 fail.
void TestSetupLists::decodeFailureKeepsRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("percent 15") << "vats" << QByteArray(R"([{"id":3,"percent":15}])");
    QTest::newRow("capacity 4") << "tables"
                                << QByteArray(R"([{"id":3,"number":"C3","capacity":4}])");
    QTest::newRow("id \"3\"") << "types" << QByteArray(R"([{"id":"3","name":"Soup"}])");
    QTest::newRow("id 3.0") << "categories" << QByteArray(R"([{"id":3.0,"name":"Soup"}])");
    // Two records broken in different ways, the first by a text id and the second by a number as
    // its name, so nothing is left to show.
    QTest::newRow("no row can be read")
        << "types" << QByteArray(R"([{"id":"3","name":"Soup"},{"id":4,"name":5}])");
    QTest::newRow("an object, not an array") << "vats" << QByteArray(R"({"id":3})");
}

// Loads two good rows, then reloads with a body that cannot be used, and checks both the model and
// what the page shows.
void TestSetupLists::decodeFailureKeepsRows()
{
    QFETCH(QString, list);
    QFETCH(QByteArray, body);
    const List l {list};
    auto page = openPage(l);
    const QStringList before = column(page->table(), 0);

    // The first reply for this path was used up by openPage; this sets what the reload will get.
    kit_->service->reply("GET", l.path(), 200, body);
    page->reload();
    // One GET from opening the page and one from the reload. The request being recorded does not
    // mean that its reply was handled, so the lines below let the service settle and wait for the
    // console message.
    QTRY_COMPARE(fetches(l), 2);
    settle(*kit_->service);
    QTRY_VERIFY(consoleHas("GET " + l.path() + " failed"));
    // The holder keeps its rows; the page says its list could not be loaded instead of showing
    // them as the answer.
    QCOMPARE(column(page->table(), 0), before);
    QVERIFY(page->loadFailed());
    QVERIFY(!page->table()->isVisibleTo(page.get()));
}

// Labels, hints and starting texts are listed in field order. Upper and lower case count: a label
// may be "name" while the hint in the same field is "Name". For an edit the row picks the record,
// so types row 1 starts with "Drinks" and categories row 0 with "Rice".
void TestSetupLists::dialogLooks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row"); // -1: the new-entry dialog
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("types, new") << "types" << -1 << "New Food Type" << QStringList {"name"}
                                << QStringList {"Name"} << QStringList {""};
    QTest::newRow("types, edit") << "types" << 1 << "New Food Type" << QStringList {"name"}
                                 << QStringList {"Name"} << QStringList {"Drinks"};
    QTest::newRow("categories, new")
        << "categories" << -1 << "New Food Category" << QStringList {"Name"} << QStringList {"Name"}
        << QStringList {""};
    QTest::newRow("categories, edit")
        << "categories" << 0 << "Food Category update" << QStringList {"name"}
        << QStringList {"Name"} << QStringList {"Rice"};
    QTest::newRow("vats, new") << "vats" << -1 << "New Food Vat" << QStringList {"Percent"}
                               << QStringList {"Percent"} << QStringList {""};
    QTest::newRow("vats, edit") << "vats" << 1 << "New Food Vat" << QStringList {"Percent"}
                                << QStringList {"Percent"} << QStringList {"7.5"};
    QTest::newRow("tables, new") << "tables" << -1 << "New Table"
                                 << QStringList {"Number", "capacity"}
                                 << QStringList {"Number", "Capacity"} << QStringList {"", ""};
    // The table edit dialog starts empty: the row's values are typed again.
    QTest::newRow("tables, edit") << "tables" << 0 << "Table Update"
                                  << QStringList {"Number", "Capacity"}
                                  << QStringList {"Number", "Capacity"} << QStringList {"", ""};
}

// Opens one dialog and compares its title, fields and buttons without saving.
void TestSetupLists::dialogLooks()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, hints);
    QFETCH(QStringList, texts);
    auto page = openPage(List {list});

    FormDialog *dialog = openDialogOf(page.get(), row);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->titleLabel()->text(), title);
    QStringList shownLabels, shownHints, shownTexts;
    // Gathers the fields into lists, so a field too many or missing fails the comparison too.
    for (TextFromPage *field : dialogFields(dialog)) {
        shownLabels.append(field->name());
        shownHints.append(field->lineEdit()->placeholderText());
        shownTexts.append(field->text());
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownHints, hints);
    QCOMPARE(shownTexts, texts);
    QPushButton *save = dialog->button("Save");
    QPushButton *cancel = dialog->button("Cancel");
    QVERIFY(save && cancel);
    // "Save" stands to the left of "Cancel".
    QVERIFY(cancel->x() > save->x());
}

// Builds 24 rows: four lists, each with a new and an edit dialog, each with status 200, status 422
// and no reply. The reloads column counts the GETs beyond the one that opened the page.
void TestSetupLists::dialogOutcomes_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("reloads");

    // The texts are compared letter by letter, spacing and capitals included, so a wording changed
    // in a page has to be changed here too.
    const struct {
        const char *list;
        const char *created, *notCreated, *updated, *notUpdated;
    } members[] = {
        {"types", "Food Type Created Successfull", "Food Type not Created",
            "Food Type update Successfull", "Food Type not update"},
        {"categories", "Food category Created Successfull", "Food category not Created",
            "Food Category update Successfull", "Food Category not update"},
        {"vats", "Food vat Created Successfull", "Food  vat not Created",
            "Food Vat update Successfull", "Food Vat not update"},
        {"tables", "Table Created Successfull", "Table not Created", "Table update Successfull",
            "Table not update"},
    };
    for (const auto &m : members) {
        const bool tables = QLatin1String(m.list) == "tables";
        for (const bool edit : {false, true}) {
            const QString ok = QString::fromUtf8(edit ? m.updated : m.created);
            const QString refused = QString::fromUtf8(edit ? m.notUpdated : m.notCreated);
            const char *which = edit ? "edit" : "new";
            // The food lists reload after a success; the tables only when the page opens.
            QTest::addRow("%s, %s, 200", m.list, which)
                << m.list << edit << 200 << QStringList {"plain: " + ok} << true
                << (tables ? 0 : 1);
            QTest::addRow("%s, %s, 422", m.list, which)
                << m.list << edit << 422 << QStringList {"plain: " + refused} << false << 0;
            // Whether it was saved is not known: the shared notice says so. Where a success
            // reloads the list, what follows a success follows: the dialog closes and the list is
            // checked; the tables' dialog, whose success reloads nothing, stays open.
            QTest::addRow("%s, %s, no reply", m.list, which)
                << m.list << edit << 0 << QStringList {"floating: " + crud::noReplyText()}
                << !tables << (tables ? 0 : 1);
        }
    }
}

// Saves a dialog and checks the notice, whether the dialog closes, whether the list is fetched
// again and what was sent.
void TestSetupLists::dialogOutcomes()
{
    QFETCH(QString, list);
    QFETCH(bool, edit);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    QFETCH(bool, closes);
    QFETCH(int, reloads);
    const List l {list};
    auto page = openPage(l);

    // An edit opens table row 1, whose record has id 2, hence "/2"; a new entry goes to the list's
    // own path.
    const QString path = edit ? l.path() + "/2" : l.path();
    if (status == 0)
        kit_->service->drop("POST", path);
    else
        kit_->service->reply("POST", path, status,
            status == 200 ? R"({"message":"ok"})" : R"({"message":"invalid","errors":"taken"})");

    // A QPointer turns null if the dialog is deleted on closing, so the test can wait for "gone or
    // closed" without touching a dead object. The field pointers below are plain and are read
    // after the save only when the dialog stays open.
    QPointer<FormDialog> dialog = openDialogOf(page.get(), edit ? 1 : -1);
    const QList<TextFromPage *> fields = dialogFields(dialog);
    // A name of spaces is valid and is sent as typed.
    type(fields.at(0), "  ");
    // Only the tables' dialog has a second field.
    if (fields.size() > 1)
        type(fields.at(1), "  ");
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);

    // Waits for the request first; the branches below then wait for the sign that its reply was
    // handled: the dialog closing, the console line for a lost reply, or a notice for a refusal.
    QTRY_COMPARE(kit_->service->requests("POST", path).size(), 1);
    if (closes)
        QTRY_VERIFY(dialog.isNull() || !dialog->isOpen());
    else if (status == 0)
        QTRY_VERIFY(consoleHas("POST " + path + " failed"));
    else
        QTRY_VERIFY(!Notifications::history().isEmpty());
    // Settling before the counts gives an unwanted reload or second notice time to appear, so that
    // it fails the comparisons below.
    settle(*kit_->service);
    QTRY_COMPARE(notificationTexts(), shown);
    // The 1 is the load by openPage. After a food type is saved reloads is 1, so 2 GETs are
    // expected; after a table is saved it is 0, so 1.
    QCOMPARE(fetches(l), 1 + reloads);
    if (!closes) {
        // Open with what was typed, and "Save" can be pressed again.
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(fields.at(0)->text(), "  ");
        QTRY_VERIFY(dialog->button("Save")->isEnabled());
    }
    // Empty when the body is no JSON, which the check below catches before it is dereferenced.
    const std::optional<Json> body = kit_->service->requests("POST", path).first().json();
    QVERIFY(body);
    // The default "" for a missing key differs from the two spaces typed, so a key that was not
    // sent, or a value that was trimmed, fails.
    if (l.isTables()) {
        QCOMPARE(body->value("number", ""), "  ");
        QCOMPARE(body->value("capacity", ""), "  ");
    } else {
        QCOMPARE(body->value(list == "vats" ? "percent" : "name", ""), "  ");
    }
}

// The typed and errors columns have one entry per field, in field order; an empty entry in errors
// means that the field shows no error.
void TestSetupLists::emptyFieldSendsNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("typed"); // what goes into the fields before "Save"
    QTest::addColumn<QStringList>("errors"); // the text under each field

    QTest::newRow("types, new") << "types" << -1 << QStringList {""}
                                << QStringList {"Enter Food Type"};
    // An untouched edit would send the current name: emptied, it sends nothing.
    QTest::newRow("types, edit emptied")
        << "types" << 0 << QStringList {""} << QStringList {"Enter Food Type"};
    QTest::newRow("categories, new")
        << "categories" << -1 << QStringList {""} << QStringList {"Enter Food Category"};
    QTest::newRow("categories, edit emptied")
        << "categories" << 1 << QStringList {""} << QStringList {"Enter Food Category"};
    QTest::newRow("vats, new") << "vats" << -1 << QStringList {""}
                               << QStringList {"Enter Food Vat"};
    QTest::newRow("tables, new, both empty")
        << "tables" << -1 << QStringList {"", ""} << QStringList {"Enter number", "Enter capacity"};
    // The tables' edit dialog starts empty, so filling in one field leaves the other to be
    // refused. Its error texts are capitalised differently from those of the new dialog: "Enter
    // Capacity" here, "Enter capacity" there.
    QTest::newRow("tables, edit, only the number")
        << "tables" << 0 << QStringList {"A9", ""} << QStringList {"", "Enter Capacity"};
    QTest::newRow("tables, edit, only the capacity")
        << "tables" << 0 << QStringList {"", "8"} << QStringList {"Enter Number", ""};
}

void TestSetupLists::emptyFieldSendsNothing()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, errors);
    const List l {list};
    auto page = openPage(l);

    FormDialog *dialog = openDialogOf(page.get(), row);
    const QList<TextFromPage *> fields = dialogFields(dialog);
    // Guards the loops below, which index typed and errors by field.
    QCOMPARE(fields.size(), typed.size());
    // Typing "" is what empties a field that an edit dialog had filled with the current value.
    for (int i = 0; i < fields.size(); ++i)
        type(fields.at(i), typed.at(i));
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);

    for (int i = 0; i < fields.size(); ++i) {
        QLabel *line = fields.at(i)->errorLine();
        // A missing error line and a hidden one both count as no error, so leftover text in a
        // hidden line does not matter.
        const QString shown = line && line->isVisibleTo(dialog) ? line->text() : QString();
        QCOMPARE(shown, errors.at(i));
    }
    QVERIFY(dialog->isOpen());
    // That nothing was sent can be told only after a request would have had time to arrive, so
    // this comes before the zero counts.
    settle(*kit_->service);
    // Three paths cover the dialogs used here: the list's path for a new entry, "/1" for an edit
    // of row 0 and "/2" for an edit of row 1.
    QCOMPARE(kit_->service->requests("POST", l.path()).size(), 0);
    QCOMPARE(kit_->service->requests("POST", l.path() + "/1").size(), 0);
    QCOMPARE(kit_->service->requests("POST", l.path() + "/2").size(), 0);
}

// Presses "Save" twice while the first request is still unanswered; the second press must send
// nothing.
void TestSetupLists::oneRequestPerSave()
{
    const List types {"types"};
    auto page = openPage(types);
    // The reply is held back for 150 ms so that the dialog is still open and waiting when the
    // second click comes.
    kit_->service->reply("POST", types.path() + "/1", 200, R"({"message":"ok"})", delayed(150));
    QPointer<FormDialog> dialog = openDialogOf(page.get(), 0);
    QPushButton *save = dialog->button("Save");
    // Untouched, the edit sends the current name.
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull() || !dialog->isOpen());
    settle(*kit_->service);
    const QList<RecordedRequest> sent = kit_->service->requests("POST", types.path() + "/1");
    // Checked after settling, so a second request that was merely late would be counted.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().body, R"({"name":"Rice","_method":"put"})");
}

// Eight rows: each of the four lists with a delete that succeeds and one that is refused.
void TestSetupLists::deleteSendsOnceAndRowStays_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("status");
    for (const QString &list : allLists) {
        QTest::addRow("%s, 200", qPrintable(list)) << list << 200;
        QTest::addRow("%s, 500", qPrintable(list)) << list << 500;
    }
}

// Deletes row 1 through the confirmation alert and checks that one DELETE goes out and that the
// table is left as it was.
void TestSetupLists::deleteSendsOnceAndRowStays()
{
    QFETCH(QString, list);
    QFETCH(int, status);
    const List l {list};
    auto page = openPage(l);
    // Row 1 holds id 2, hence "/2". The delay of 100 ms leaves time to see the alert closed before
    // the reply is in.
    kit_->service->reply("DELETE", l.path() + "/2", status, R"({"message":"gone"})", delayed(100));

    // Emitting the signal stands for a click on the row's delete button. Nothing may be sent yet:
    // the request follows from pressing OK in the alert.
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    alert->pressOk();
    // The alert closes at once, without waiting for the reply.
    QVERIFY(AlertSeam::openAlerts().isEmpty());
    // The alert has closed and may be deleted, so the pointer is cleared and not used again.
    alert = nullptr;

    QTRY_COMPARE(kit_->service->requests("DELETE", l.path() + "/2").size(), 1);
    // The reply body reaches the console for status 200 and 500 alike, which makes it a sign that
    // the reply was handled in both cases.
    QTRY_VERIFY(consoleHas(R"({"message":"gone"})"));
    settle(*kit_->service);
    // No reload: the row stays until the next load. A success says nothing; a refusal says that
    // it was refused, so that the row staying has a reason.
    QCOMPARE(fetches(l), 1);
    QCOMPARE(pagekit::notificationTexts(), pagekit::wordlessDeleteTexts(status));
    // Both rows are still there, even after status 200, because the table changes only with a new
    // load.
    QCOMPARE(page->table()->model()->rowCount(), 2);
}

// A rate without an id could be neither edited nor deleted: it is no row, and the line over the
// table counts it.
void TestSetupLists::recordWithoutIdIsNoRow()
{
    const List vats {"vats"};
    // The first record has no id, the second has a null id, and the third has an id but no
    // percent. The first two are left out, so one row with an empty cell remains and
    // leftOutText(2) is expected.
    kit_->service->reply("GET", vats.path(), 200, R"([{"percent":"5"},{"id":null},{"id":3}])");
    std::unique_ptr<SetupListPage> page(vats.make());
    page->show();
    // A rate without a percent shows an empty cell.
    QTRY_COMPARE(column(page->table(), 0), QStringList {""});
    QTRY_VERIFY(page->leftOutLine()->isVisible());
    QCOMPARE(page->leftOutLine()->text(), leftOutText(2));
    // A missing percent does not take the buttons away: the record has an id, so it can still be
    // edited and deleted.
    QVERIFY(!page->table()->actionButtonRect(0, TableAction::Edit).isEmpty());
    QVERIFY(!page->table()->actionButtonRect(0, TableAction::Delete).isEmpty());
}

// The same string is used as the key in the page table and as the expected class name, so renaming
// a page class without its entry, or the reverse, fails here.
void TestSetupLists::menuOpensThePages()
{
    for (const char *name : {"Foodtypepage", "FoodCategorypage", "FoodVatpage", "TablePage"}) {
        const QString page = QString::fromLatin1(name);
        QVERIFY(PageTable::instance().has(page));
        // The widget comes without another owner, so the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<QWidget> widget(PageTable::instance().build({page, {}}));
        QCOMPARE(widget->metaObject()->className(), name);
    }
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it, as
// the next line does; without it the test does not link.
QTEST_MAIN(TestSetupLists)
#include "tst_setuplists.moc"
