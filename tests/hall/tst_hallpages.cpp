// The hall pages against the test service: the three lists, the hall and hall rent forms, the
// hall category page with its two dialogs, and what each operation sends and shows.
#include "core/registry.h"
#include "hall/allhallpage.h"
#include "hall/allhallrentpage.h"
#include "hall/hallcategorypage.h"
#include "hall/hallcategoryprovider.h"
#include "hall/hallformpage.h"
#include "hall/hallmanagement.h"
#include "hall/hallprovider.h"
#include "hall/hallrentformpage.h"
#include "hall/hallrentprovider.h"
#include "support/pagekit.h"
#include "ui/crud.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagekit;

namespace {

// The Kit of each test is built with this token, and operations() expects it back after "Bearer "
// in the authorization header.
const QString hallPagesToken = QStringLiteral("tok-hall-5c1f");

// Ids 2 and 3 share the name Banquet on purpose: a category picked by name alone is ambiguous, so
// the tests can tell whether a form sends the id of the row that was picked or of the first row
// with that name.
const QByteArray categories = R"([{"id":1,"name":"Conference"},{"id":2,"name":"Banquet"},)"
                              R"({"id":3,"name":"Banquet"}])";
// Board 0, stage 1, projector absent; the second hall has no capacity and a category that is
// not among the categories; the third has the name of the first.
const QByteArray hallList
    = R"([{"id":7,"hall_category_id":1,"name":"Padma","capacity":120,"board":0,"stage":1,)"
      R"("ac":1,"fan":0,"sound_system":1,"category":"Conference"},)"
      R"({"id":8,"hall_category_id":9,"name":"Annex","capacity":null,"board":1,"stage":0,)"
      R"("projector":0,"ac":0,"fan":1,"sound_system":0,"category":"Seminar"},)"
      R"({"id":9,"name":"Padma","capacity":80,"board":1,"stage":1,"projector":1,"ac":1,)"
      R"("fan":1,"sound_system":1,"category":"Banquet"}])";
// Rent 5 has no amount and rent 6 has no type, which the rent editor test relies on. The name of
// rent 6, Gone, belongs to no hall in hallList. All three rows must still decode and show up in
// the list page.
const QByteArray rents = R"([{"id":4,"hall_id":7,"type":"Daily","rent":25000,"name":"Padma"},)"
                         R"({"id":5,"hall_id":8,"type":"Hourly","rent":null,"name":"Annex"},)"
                         R"({"id":6,"hall_id":8,"type":null,"rent":10,"name":"Gone"}])";

// Turns the parts of a multipart request into "name=value" strings in the order they were sent.
// Comparing the result with a whole list therefore also catches a missing, extra, repeated or
// reordered field.
QStringList textFields(const RecordedRequest &r)
{
    QStringList out;
    for (const auto &part : r.parts)
        out.append(QString::fromUtf8(part.name) + QLatin1Char('=') + part.text());
    return out;
}

// Gives the last of the open dialogs, or null when none is open, so callers check the result
// before they use it.
FormDialog *openDialog()
{
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// The index is the position in hallList, not the hall's id: 0 gives hall 7, 1 gives hall 8 and 2
// gives hall 9. The decoded list is used without a check, so the fixture has to decode and the
// index has to stay within 0 to 2.
hall::Hall hallAt(int index)
{
    return hall::hallFromJson(hallList)->at(index);
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, whose rows it runs one at a time. init() and cleanup() wrap every such row, so the counts
// of requests and notifications in a test start from nothing.
class TestHallPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, while init() runs again for every test and every data row.
    void initTestCase()
    {
        setUpProgram();
        initHall();
    }
    // The Kit has to exist before the replies can be set on its service. These three are the
    // defaults; a test that needs another answer calls reply() again for the same method and path,
    // and the later one counts from then on.
    void init()
    {
        kit_ = std::make_unique<Kit>(hallPagesToken);
        kit_->service->reply("GET", "/api/hall-categories", 200, categories);
        kit_->service->reply("GET", "/api/halls", 200, hallList);
        kit_->service->reply("GET", "/api/rents", 200, rents);
    }
    // Runs after the test function has returned, so pages held in its local variables are already
    // destroyed when the service goes away.
    void cleanup() { kit_.reset(); }

    // Crosses nine operations with five replies, which gives 45 rows. What is sent depends on the
    // operation alone; what is shown depends on the reply, except for the success without a
    // message, whose text also depends on the kind of act.
    void operations_data();
    void operations();

    // Checks how the hall table turns raw values into text: flags become words, a null capacity
    // becomes "null", and the category is the hall's own text rather than a lookup among the
    // categories.
    void hallListShowsFlags();
    void listsShowTheirOwnLoad_data();
    void listsShowTheirOwnLoad();
    void undecodableListKeepsRows_data();
    void undecodableListKeepsRows();
    void deleteClosesAtOnceAndNothingReloads_data();
    void deleteClosesAtOnceAndNothingReloads();

    // A flag nobody touched has no choice in the form and yet goes out as "0". The test also shows
    // that the capacity is sent as typed, even when it is not a number.
    void newHallUntouchedFlagsSendZeros();
    void editorStartsFromItsHall();
    void hallChoices_data();
    void hallChoices();
    void emptyRequiredFieldsSendNothing();
    // Each row makes one press on a fresh form. Hall and type are required; the rent is not, so an
    // empty one is sent as "rent=".
    void rentForm_data();
    void rentForm();
    void rentEditorStartsFromItsRent();
    // The two category rows name the page functions that build the dialogs; the other two name
    // page classes. The test branches on these texts, so a new row needs a branch there as well.
    void pressWhileSendingSendsNothing_data();
    void pressWhileSendingSendsNothing();
    void lookupThatFails_data();
    void lookupThatFails();

    // Walks through both dialogs without saving anything: an empty name is refused inside the
    // dialog, Cancel closes it, and Edit opens one filled from the row.
    void categoryPage();
    void newCategoryDialog_data();
    void newCategoryDialog();
    void editCategoryDialogStaysOpen();

    // Lists the names PageTable must know, the argument each page gets, and the class that must
    // come out. The two update pages need the record they edit as their argument.
    void menuNamesOpenPages_data();
    void menuNamesOpenPages();

private:
    // Takes ownership of the page and waits until its lookup has ended. It returns null when the
    // wait runs out, so callers verify the result first. A form whose lookup failed has stopped
    // loading too, so a non-null result does not prove that the form can be used.
    template <class Page> std::unique_ptr<Page> openForm(Page *page)
    {
        // Owned before the wait, so that the page is freed on the timeout path as well.
        std::unique_ptr<Page> owned(page);
        // qWaitFor() keeps the event loop running, which the network reply needs in order to
        // arrive; by default it gives up after five seconds.
        if (!QTest::qWaitFor([&] { return !owned->isLoading(); }))
            owned.reset();
        return owned;
    }
    // Returns the Kit's pointer by reference: "service()->" reaches the service, and "*service()"
    // is what settle() takes. It can be used from init() until cleanup() resets the Kit.
    std::unique_ptr<TestService> &service() { return kit_->service; }

    std::unique_ptr<Kit> kit_;
};

// ---- What each operation sends and shows ---------------------------------------------------

void TestHallPages::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("console"); // what of a refusal goes there: "body", "reason", ""
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    // The order is part of the expectation, since textFields() keeps the order of sending. The
    // values must match the HallTexts built in operations(), where the category is already an id,
    // here 2, and not a name.
    const QStringList hallFields {"name=Padma", "hall_category_id=2", "capacity=120", "board=1",
        "stage=0", "projector=1", "ac=0", "fan=1", "sound_system=0"};
    // Updates go out as POST with "_method=put" as the last field, while deletes are real DELETE
    // requests without fields. The console column differs between operations that look alike: for
    // a refusal newhall logs the body, updatehall the reason and updatehallrent neither.
    const struct {
        const char *name;
        QByteArray method;
        const char *path;
        QStringList fields;
        const char *console;
    } operations[] = {
        {"newhall", "POST", "/api/halls", hallFields, "body"},
        {"updatehall", "POST", "/api/halls/7", hallFields + QStringList {"_method=put"},
            "reason"},
        {"deletehall", "DELETE", "/api/halls/7", {}, "body"},
        {"getnewhallcategory", "POST", "/api/hall-categories", {"name=Banquet"}, "reason"},
        {"updatehallcategory", "POST", "/api/hall-categories/3", {"name=Banquet", "_method=put"},
            "reason"},
        {"deletehallcategory", "DELETE", "/api/hall-categories/3", {}, "reason"},
        {"newhallrent", "POST", "/api/rents", {"hall_id=7", "type=Daily", "rent=900"}, "body"},
        {"updatehallrent", "POST", "/api/rents/4",
            {"hall_id=7", "type=Daily", "rent=900", "_method=put"}, ""},
        {"deletehallrent", "DELETE", "/api/rents/4", {}, ""},
    };
    // A 200 that carries both texts shows "message", and a 422 that carries both shows "error". An
    // error that is an object is shown as unquoted text with its keys and lists. An empty shown
    // list marks the reply whose notice is filled in per operation below.
    const struct {
        const char *name;
        int status;
        QByteArray body;
        QStringList shown;
    } replies[] = {
        {"200", 200, R"({"message":"Saved","error":"unused"})", {"floating: Saved"}},
        {"422 error text", 422, R"({"message":"The given data was invalid.","error":"Taken"})",
            {"floating: Taken"}},
        {"422 error object", 422, R"({"error":{"name":["The name field is required."]}})",
            {"floating: {name: [The name field is required.]}"}},
        // Whether a success that names no outcome was carried out is not known.
        {"200 without message", 200, R"({"status":1})", {}},
        {"not JSON", 500, "<html>Server Error</html>", {"floating: " + crud::refusedText(500)}},
    };
    for (const auto &op : operations) {
        // The notice for an unreadable success is asked for by act, so deletehall,
        // deletehallcategory and deletehallrent expect the text for Delete and the other six the
        // text for Save.
        const crud::Act act = op.method == "DELETE" ? crud::Act::Delete : crud::Act::Save;
        for (const auto &reply : replies) {
            const QStringList shown = reply.shown.isEmpty()
                ? QStringList {"floating: " + crud::unreadableReplyText(act)}
                : reply.shown;
            // The row name joins both halves, for example "newhall, 422 error text", so a failure
            // names the operation and the reply at once.
            QTest::addRow("%s, %s", op.name, reply.name)
                << QString::fromLatin1(op.name) << op.method << QString::fromLatin1(op.path)
                << op.fields << QString::fromLatin1(op.console) << reply.status << reply.body
                << shown;
        }
    }
}

// Calls the providers directly, with a bare widget in place of a form. It waits for the callback
// and then checks the request, the notices, the console and the change signals of all three
// providers.
void TestHallPages::operations()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QString, console);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    // A reply that cannot be read (not JSON, a success without its message) changes nothing and
    // notifies nobody (its status is still shown).
    const bool unreadable = body.startsWith('<') || (status == 200 && !body.contains("message"));

    // Set before the operation starts, as the request may go out as soon as it is called.
    service()->reply(method, path, status, body);
    QWidget page;
    auto *halls = Registry::instance().get<HAllProvider>();
    auto *categories = Registry::instance().get<HAllcategoryProvider>();
    auto *rentsHolder = Registry::instance().get<HallrentProvider>();
    // One counter serves all three providers. A signal from the wrong provider, or a second one
    // from the right provider, therefore changes the total and fails the test.
    int notified = 0;
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from three different provider classes.
    for (ChangeNotifier *holder : {static_cast<ChangeNotifier *>(halls),
             static_cast<ChangeNotifier *>(categories), static_cast<ChangeNotifier *>(rentsHolder)})
        connect(holder, &ChangeNotifier::changed, this, [&notified] { ++notified; });

    bool done = false;
    // Takes any arguments, so the same callback fits every operation whatever it passes on
    // completion.
    const auto finished = [&done](auto &&...) { done = true; };
    // Name, category id, capacity, then the six flags in the order board, stage, projector, ac,
    // fan, sound system, all as text. This yields exactly hallFields: "Padma" becomes
    // "name=Padma", "2" becomes "hall_category_id=2", and so on.
    const HallTexts texts {"Padma", "2", "120", "1", "0", "1", "0", "1", "0"};
    // The signatures are not uniform, so mind the argument order. deletehall takes the id before
    // the page, updatehallcategory takes its id as text, and newhallrent takes the rent before the
    // type although it sends the type first: "7", "900", "Daily" goes out as hall_id=7,
    // type=Daily, rent=900.
    if (operation == "newhall")
        halls->newhall(&page, texts, finished);
    else if (operation == "updatehall")
        halls->updatehall(&page, 7, texts, finished);
    else if (operation == "deletehall")
        halls->deletehall(7, &page, finished);
    else if (operation == "getnewhallcategory")
        categories->getnewhallcategory(&page, "Banquet", {}, finished);
    else if (operation == "updatehallcategory")
        categories->updatehallcategory(&page, "3", "Banquet", finished);
    else if (operation == "deletehallcategory")
        categories->deletehallcategory(3, &page, finished);
    else if (operation == "newhallrent")
        rentsHolder->newhallrent(&page, "7", "900", "Daily", finished);
    else if (operation == "updatehallrent")
        rentsHolder->updatehallrent(&page, 4, "7", "900", "Daily", finished);
    else
        rentsHolder->deletehallrent(&page, 4, finished);
    // The operations finish later, from the event loop. The checks below describe the state after
    // the reply was handled, so they have to wait for the callback.
    QTRY_VERIFY(done);

    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &r = sent.first();
    // For a POST the list is content-type, accept, authorization and mid(0) keeps it whole. For a
    // DELETE it starts as accept, accept, authorization and mid(1) drops the first entry, because
    // a request without a body has no content type.
    QCOMPARE(ownHeaders(r), (QStringList {method == "DELETE" ? "accept" : "content-type", "accept",
                                "authorization"})
                                .mid(method == "DELETE" ? 1 : 0));
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + hallPagesToken.toUtf8());
    QCOMPARE(textFields(r), fields);
    if (method == "DELETE")
        QVERIFY(r.body.isEmpty());
    else
        QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    // The whole list is compared, so an additional notice fails the test just as a missing one
    // does.
    QCOMPARE(notificationTexts(), shown);

    // A refusal goes to the console as its body, as the status line's reason, or not at all.
    if (status != 200 && !unreadable) {
        // Each check works in both directions. With "reason" the status phrase must be in the
        // console and the body must not be; with an empty value neither may be there.
        QCOMPARE(consoleHas(QString::fromLatin1(http::reasonPhrase(status))), console == "reason");
        QCOMPARE(consoleHas(QString::fromUtf8(body)), console == "body");
    }
    // Creates of halls and categories never notify; a reply that cannot be read notifies nobody;
    // no operation loads a list again.
    const bool silentCreate = operation == "newhall" || operation == "getnewhallcategory";
    // The condition covers both terms before the "?". A readable refusal still notifies:
    // deletehall answered with 422 expects 1, as does newhallrent, while newhall expects 0 for
    // every reply.
    QCOMPARE(notified, silentCreate || unreadable ? 0 : 1);
    // Counts requests of every method and path, so a list loaded again after the operation would
    // raise it to 2.
    QCOMPARE(service()->requestCount(), 1);
}

// ---- The lists ------------------------------------------------------------------------------

void TestHallPages::hallListShowsFlags()
{
    Allhallpage page;
    // The rows arrive with the reply, so everything that reads a cell has to come after this wait.
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Iteam");
    QStringList headers;
    for (int c = 0; c < page.table()->model()->columnCount(); ++c)
        headers.append(page.table()->model()->headerData(c, Qt::Horizontal).toString());
    // Air condition, fan and sound system are in the data but have no column; they can be seen in
    // the editor only.
    QCOMPARE(headers,
        (QStringList {"Name", "Category", "Capacity", "Board", "Stage", "Projector", "Action"}));
    // Seminar is not among the loaded categories and is shown nevertheless, because the cell takes
    // the text the hall brings along.
    QCOMPARE(columnTexts(page.table(), 1), (QStringList {"Conference", "Seminar", "Banquet"}));
    // A missing capacity reads "null" in the table, whereas the editor starts with an empty field
    // for the same hall.
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"120", "null", "80"}));
    // Board 0, stage 1, projector absent.
    QCOMPARE(page.table()->model()->index(0, 3).data().toString(), "Not Available");
    QCOMPARE(page.table()->model()->index(0, 4).data().toString(), "Available");
    // A flag that is absent counts as available. The second hall sends a 0 for its projector, and
    // that one reads "Not Available" in the next check.
    QCOMPARE(page.table()->model()->index(0, 5).data().toString(), "Available");
    QCOMPARE(page.table()->model()->index(1, 5).data().toString(), "Not Available");
    QVERIFY(!page.table()->tableModel()->isStriped());
    QCOMPARE(page.table()->headerColor(), QColor(Qt::white));
}

// The first column is the name under which PageTable builds the page, so one test body serves all
// three lists. The names are those in column 0 of the table, in the order the service sent them.
void TestHallPages::listsShowTheirOwnLoad_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("halls") << "Allhallpage"
                           << "/api/halls" << QStringList {"Padma", "Annex", "Padma"};
    QTest::newRow("rents") << "Allhallrentpage"
                           << "/api/rents" << QStringList {"Padma", "Annex", "Gone"};
    QTest::newRow("categories") << "HallCategoryPage"
                                << "/api/hall-categories"
                                << QStringList {"Conference", "Banquet", "Banquet"};
}

// Visits the same page twice. The first visit must show the service's rows, and the second must
// end up with its own empty list, not with the rows the first one loaded.
void TestHallPages::listsShowTheirOwnLoad()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QStringList, names);

    // No argument is passed, as the list pages need none. The caller owns the widget that build()
    // returns.
    std::unique_ptr<QWidget> first(PageTable::instance().build({page, {}}));
    // All three pages are reached through their common base. A page name that built something else
    // would give null here.
    auto *list = qobject_cast<ListPage *>(first.get());
    QVERIFY(list);
    // The first visit: loading until its own load ends, then the rows.
    QVERIFY(list->isBusy());
    QTRY_COMPARE(columnTexts(list->table(), 0), names);
    QVERIFY(!list->isBusy());
    // The page is destroyed before the next visit, so the second widget cannot take anything from
    // a living first one.
    first.reset();

    // The next visit does not pass the rows of the last one off as its list: it is loading until
    // its own load ends, which here brings none.
    service()->reply("GET", path, 200, "[]", delayed(200));
    std::unique_ptr<QWidget> second(PageTable::instance().build({page, {}}));
    list = qobject_cast<ListPage *>(second.get());
    // With the reply held back for 200 ms, the page has to report itself busy here even though an
    // earlier visit already loaded the list.
    QVERIFY(list->isBusy());
    QTRY_VERIFY(!list->isBusy());
    QCOMPARE(list->table()->model()->rowCount(), 0);
    // One load per visit, and neither visit may skip its own because a list was loaded before.
    QCOMPARE(service()->requests("GET", path).size(), 2);
}

// Four rows answer 200 with valid JSON in which one value has the wrong type, such as the capacity
// "50" as text; the fifth is a plain refusal. One bad value is enough to reject the whole list.
void TestHallPages::undecodableListKeepsRows_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("capacity as text") << "Allhallpage"
                                      << "/api/halls" << QByteArray(R"([{"capacity":"50"}])")
                                      << 200;
    QTest::newRow("flag as text") << "Allhallpage"
                                  << "/api/halls" << QByteArray(R"([{"stage":"1"}])") << 200;
    QTest::newRow("hall list refused") << "Allhallpage"
                                       << "/api/halls" << QByteArray(R"({"message":"no"})") << 500;
    QTest::newRow("rent as text") << "Allhallrentpage"
                                  << "/api/rents" << QByteArray(R"([{"rent":"9"}])") << 200;
    QTest::newRow("category id as text") << "HallCategoryPage"
                                         << "/api/hall-categories"
                                         << QByteArray(R"([{"id":"1"}])") << 200;
}

// The counterpart of listsShowTheirOwnLoad(): an empty list that decodes replaces the earlier
// rows, but a reply that fails or does not decode leaves them standing.
void TestHallPages::undecodableListKeepsRows()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    std::unique_ptr<QWidget> first(PageTable::instance().build({page, {}}));
    auto *list = qobject_cast<ListPage *>(first.get());
    QTRY_COMPARE(list->table()->model()->rowCount(), 3);
    // The three rows expected at the end are loaded by this page, so they have to outlive it for
    // the second page to show them.
    first.reset();

    service()->reply("GET", path, status, body);
    std::unique_ptr<QWidget> second(PageTable::instance().build({page, {}}));
    list = qobject_cast<ListPage *>(second.get());
    // Waiting for the row count alone would prove nothing, because three rows are also what an
    // unanswered page could show. The second request must have arrived, and settle() then lets its
    // reply be handled.
    QVERIFY(service()->waitForRequests("GET", path, 2));
    settle(*service());
    QCOMPARE(list->table()->model()->rowCount(), 3);
    // A list that fails to load shows no notice.
    QVERIFY(Notifications::history().isEmpty());
}

// The id at the end of each delete path is that of row 0 in the matching fixture: hall 7, rent 4
// and category 1. Reordering a fixture means changing the path here.
void TestHallPages::deleteClosesAtOnceAndNothingReloads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("path");
    QTest::newRow("hall") << "Allhallpage"
                          << "/api/halls"
                          << "/api/halls/7";
    QTest::newRow("rent") << "Allhallrentpage"
                          << "/api/rents"
                          << "/api/rents/4";
    QTest::newRow("category") << "HallCategoryPage"
                              << "/api/hall-categories"
                              << "/api/hall-categories/1";
}

// Runs a refused and a confirmed delete on the same row. The alert must be gone before the service
// answers, and the row must still be in the table afterwards.
void TestHallPages::deleteClosesAtOnceAndNothingReloads()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, path);

    std::unique_ptr<QWidget> widget(PageTable::instance().build({page, {}}));
    auto *listPage = qobject_cast<ListPage *>(widget.get());
    QTRY_COMPARE(listPage->table()->model()->rowCount(), 3);
    // The delay of 300 ms leaves room to see the alert closed while no notice has appeared yet.
    service()->reply("DELETE", path, 200, R"({"message":"Deleted"})", delayed(300));

    // "Cancel" sends nothing.
    AlertSeam::setNextAnswer(false);
    // The answer has to be set before the signal, since it is taken by the next alert. The signal
    // stands in for a click on the delete button of row 0.
    Q_EMIT listPage->table()->deleteClicked(0);
    // The first alert has to be gone before the next answer is set, or the two could be mixed up.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());

    AlertSeam::setNextAnswer(true);
    Q_EMIT listPage->table()->deleteClicked(0);
    // The cancelled alert and this one: each click asks again.
    QCOMPARE(AlertSeam::history().size(), 2);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply arrives.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // One DELETE after two clicks shows that the cancelled one sent nothing.
    QCOMPARE(service()->requests("DELETE", path).size(), 1);
    // The single GET is the load from opening the page. As nothing loads the list again, the
    // deleted row is still counted below.
    QCOMPARE(service()->requests("GET", list).size(), 1);
    QCOMPARE(listPage->table()->model()->rowCount(), 3);
}

// ---- The hall forms -------------------------------------------------------------------------

void TestHallPages::newHallUntouchedFlagsSendZeros()
{
    auto page = openForm(new NewHallPage);
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Hall");
    // Both categories named Banquet are offered as separate rows, not merged into one.
    QCOMPARE(menuItems(page->categoryField()), (QStringList {"Conference", "Banquet", "Banquet"}));
    QCOMPARE(page->categoryField()->currentChoice(), std::nullopt);
    QStringList labels;
    for (DropdownTextFrom *flag : page->flagFields()) {
        labels.append(flag->name());
        QCOMPARE(menuItems(flag), (QStringList {"Available", "Not Available"}));
        // No choice is not the same as "Not Available" in the form, although both are sent as "0".
        QCOMPARE(flag->currentChoice(), std::nullopt);
    }
    QCOMPARE(labels, (QStringList {"Board", "Stage", "Projector", "Air Condition", "Fan",
                         "Sound System"}));

    type(page->nameField(), "Meghna");
    QVERIFY(pick(page->categoryField(), "Conference"));
    // Not a number on purpose: the form checks that the capacity is filled in, and the text goes
    // to the service unchanged.
    type(page->capacityField(), "3a");
    // Index 2 is the projector. It is picked twice so that the later choice has to win: the
    // request must carry projector=0 and not the 1 of the first pick.
    QVERIFY(pick(page->flagFields().at(2), "Available"));
    QVERIFY(pick(page->flagFields().at(2), "Not Available"));
    service()->reply("POST", "/api/halls", 200, R"({"message":"Hall Created"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/halls", 1));
    // Conference has become id 1, and the five flags that were never touched are sent along as
    // zeros rather than left out.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/halls")),
        (QStringList {"name=Meghna", "hall_category_id=1", "capacity=3a", "board=0", "stage=0",
            "projector=0", "ac=0", "fan=0", "sound_system=0"}));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Hall Created"});

    // The form keeps its entries; another press creates another hall.
    QCOMPARE(page->nameField()->text(), "Meghna");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/halls", 2));
}

// Opens the editor for hall 7 and saves without touching it. The request must carry the hall's own
// values, with the category as an id and the flags as 0 or 1.
void TestHallPages::editorStartsFromItsHall()
{
    auto page = openForm(new UpdateHallPage(hallAt(0)));
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Hall");
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QCOMPARE(page->nameField()->text(), "Padma");
    QCOMPARE(page->capacityField()->text(), "120");
    QCOMPARE(page->categoryField()->currentChoice(), QStringLiteral("Conference"));
    QStringList flags;
    for (DropdownTextFrom *flag : page->flagFields())
        flags.append(flag->currentChoice().value_or("<none>"));
    // Board 0, stage 1, projector absent, ac 1, fan 0, sound system 1.
    QCOMPARE(flags, (QStringList {"Not Available", "Available", "Available", "Available",
                        "Not Available", "Available"}));

    service()->reply("POST", "/api/halls/7", 200, R"({"message":"Hall Updated"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/halls/7", 1));
    // The hall came without a projector value, the editor showed "Available", and so an untouched
    // save sends projector=1. In the new form an untouched flag sends 0.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/halls/7")),
        (QStringList {"name=Padma", "hall_category_id=1", "capacity=120", "board=0", "stage=1",
            "projector=1", "ac=1", "fan=0", "sound_system=1", "_method=put"}));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Hall Updated"});
    // Gives a reload of the hall list time to show up before the next check rules it out.
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/halls").size(), 0);
}

// Covers how a chosen row becomes an id. The hall column is an index for hallAt(), so 1 is hall 8
// with the unlisted category 9, and 2 is hall 9, which has a category name but no category id.
void TestHallPages::hallChoices_data()
{
    QTest::addColumn<int>("hall"); // -1: the new form
    QTest::addColumn<QString>("choice"); // empty: no pick; "#1": the second row of that name
    QTest::addColumn<QString>("sentId"); // empty: nothing sent

    QTest::newRow("two of one name: the first picked") << -1 << "Banquet"
                                                       << "2";
    QTest::newRow("two of one name: the second picked") << -1 << "Banquet#1"
                                                        << "3";
    QTest::newRow("no category chosen") << -1 << ""
                                        << "";
    // The hall still names its category by id: it stays in it.
    QTest::newRow("editor: the hall's category is not listed") << 1 << ""
                                                               << "9";
    QTest::newRow("editor: not listed, then a pick") << 1 << "Conference"
                                                     << "1";
    // A hall that names its category by a shared name only: either could be meant.
    QTest::newRow("editor: a shared name, no id") << 2 << ""
                                                  << "";
    QTest::newRow("editor: a shared name, the second picked") << 2 << "Banquet#1"
                                                              << "3";
}

// One body for the new form and the editor. Either one request with the expected id goes out, or
// none does and the category field shows its error.
void TestHallPages::hallChoices()
{
    QFETCH(int, hall);
    QFETCH(QString, choice);
    QFETCH(QString, sentId);

    std::unique_ptr<HallFormPage> page;
    // The template argument is given explicitly so that both branches return a pointer to the
    // common base class.
    if (hall < 0)
        page = openForm<HallFormPage>(new NewHallPage);
    else
        page = openForm<HallFormPage>(new UpdateHallPage(hallAt(hall)));
    QVERIFY(page);
    // Name and capacity are filled in every row, so the category is the one field that can hold
    // the request back.
    type(page->nameField(), "Hall");
    type(page->capacityField(), "10");
    // pickRow() understands the "#1" suffix, which picks the second row of a name; "Banquet#1" is
    // category 3.
    if (!choice.isEmpty())
        QVERIFY(pickRow(page->categoryField(), choice));
    // The fixture ids follow the index: hall 1 posts to /api/halls/8 and hall 2 to /api/halls/9.
    service()->reply("POST", hall < 0 ? "/api/halls" : "/api/halls/" + QString::number(7 + hall),
        200, R"({"message":"ok"})");
    press(page.get());
    // Half of the point is that some rows send nothing. There is no request to wait for in those,
    // so the test waits for the service to settle instead.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST",
        hall < 0 ? QStringLiteral("/api/halls") : "/api/halls/" + QString::number(7 + hall));
    if (sentId.isEmpty()) {
        QVERIFY(posts.isEmpty());
        QCOMPARE(page->categoryField()->errorText(), QStringLiteral("Select Category"));
        // isVisibleTo() asks whether the line would show if the page did. isVisible() would be
        // false here, as the page itself is never shown.
        QVERIFY(page->categoryField()->errorLine()->isVisibleTo(page.get()));
    } else {
        QCOMPARE(posts.size(), 1);
        // Position 1 is the category, right after the name, in the order the hall forms send their
        // fields.
        QCOMPARE(textFields(posts.first()).at(1), "hall_category_id=" + sentId);
        QVERIFY(!page->categoryField()->isInvalid());
    }
}

// Both fields are reported after one press, so the form does not stop at the first one that is
// empty.
void TestHallPages::emptyRequiredFieldsSendNothing()
{
    // A hall without a capacity: the editor's field starts empty, never "null", and asks for one.
    auto page = openForm(new UpdateHallPage(hallAt(1)));
    QVERIFY(page);
    QCOMPARE(page->capacityField()->text(), "");
    // With a valid category chosen, name and capacity are the two fields left to object to.
    QVERIFY(pick(page->categoryField(), "Conference"));
    type(page->nameField(), "");
    press(page.get());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/halls/8").size(), 0);
    QCOMPARE(page->nameField()->errorText(), QStringLiteral("Name"));
    QCOMPARE(page->capacityField()->errorText(), QStringLiteral("Enter Capacity"));
}

// ---- The rent forms -------------------------------------------------------------------------

void TestHallPages::rentForm_data()
{
    QTest::addColumn<QString>("hall"); // empty: no pick; "#1": the second row of that name
    QTest::addColumn<QString>("rentType");
    QTest::addColumn<QString>("rent");
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent
    QTest::addColumn<QString>("hallError");
    QTest::addColumn<QString>("typeError");

    // Halls 7 and 9 are both called Padma, so the name does not identify the hall. The plain pick
    // must send 7 and "Padma#1" must send 9.
    QTest::newRow("two halls of one name: the first picked")
        << "Padma"
        << "Hourly"
        << "500" << QStringList {"hall_id=7", "type=Hourly", "rent=500"} << ""
        << "";
    QTest::newRow("two halls of one name: the second picked")
        << "Padma#1"
        << "Hourly"
        << "500" << QStringList {"hall_id=9", "type=Hourly", "rent=500"} << ""
        << "";
    QTest::newRow("empty rent is sent") << "Annex"
                                        << "Daily"
                                        << "" << QStringList {"hall_id=8", "type=Daily", "rent="}
                                        << ""
                                        << "";
    QTest::newRow("no hall") << ""
                             << "Daily"
                             << "5" << QStringList {} << "Select Hall"
                             << "";
    QTest::newRow("no type") << "Annex"
                             << ""
                             << "5" << QStringList {} << ""
                             << "Select Type";
}

// Starts from a new form in each row, fills in what the row names and checks both the request and
// the error under each menu, also when the request was sent.
void TestHallPages::rentForm()
{
    QFETCH(QString, hall);
    QFETCH(QString, rentType);
    QFETCH(QString, rent);
    QFETCH(QStringList, sent);
    QFETCH(QString, hallError);
    QFETCH(QString, typeError);

    auto page = openForm(new NewHallRentPage);
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Hall Rent");
    QCOMPARE(menuItems(page->hallField()), (QStringList {"Padma", "Annex", "Padma"}));
    // The types are fixed texts and not a loaded list. The chosen text itself is sent, so Hourly
    // goes out as "type=Hourly".
    QCOMPARE(menuItems(page->typeField()), (QStringList {"Hourly", "Daily"}));
    if (!hall.isEmpty())
        QVERIFY(pickRow(page->hallField(), hall));
    if (!rentType.isEmpty())
        QVERIFY(pick(page->typeField(), rentType));
    type(page->rentField(), rent);
    service()->reply("POST", "/api/rents", 200, R"({"message":"Rent Created"})");
    press(page.get());
    // Used for both outcomes, because a row that expects no request has nothing else to wait for.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/rents");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
    } else {
        QCOMPARE(posts.size(), 1);
        QCOMPARE(textFields(posts.first()), sent);
        QTRY_COMPARE(notificationTexts(), QStringList {"floating: Rent Created"});
    }
    // The error text is optional. Turning "no error" into an empty string lets it be compared with
    // the column, where empty means the same.
    QCOMPARE(page->hallField()->errorText().value_or(""), hallError);
    QCOMPARE(page->typeField()->errorText().value_or(""), typeError);
}

// Checks two records with gaps: rent 5 without an amount can be saved as it is, and rent 6 without
// a type cannot.
void TestHallPages::rentEditorStartsFromItsRent()
{
    const auto list = hallrent::allHAllrentFromJson(rents);
    // A rent without a rent: the field starts empty and the untouched form sends "".
    auto page = openForm(new UpdateHallRentPage(list->at(1)));
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Hall Rent");
    QCOMPARE(page->hallField()->currentChoice(), QStringLiteral("Annex"));
    QCOMPARE(page->typeField()->currentChoice(), QStringLiteral("Hourly"));
    QCOMPARE(page->rentField()->text(), "");
    service()->reply("POST", "/api/rents/5", 200, R"({"message":"Rent Updated"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/rents/5", 1));
    // The hall is sent as the id 8 taken from the rent, and the amount stays empty rather than
    // turning into "null" or 0.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/rents/5")),
        (QStringList {"hall_id=8", "type=Hourly", "rent=", "_method=put"}));

    // A rent whose hall is not among the halls keeps its own hall; without a type nothing is
    // sent.
    auto gone = openForm(new UpdateHallRentPage(list->at(2)));
    QVERIFY(gone);
    QCOMPARE(gone->rentField()->text(), "10");
    press(gone.get());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/rents/6").size(), 0);
    // The hall field raises no objection although no menu row is called Gone; the missing type
    // alone holds the request back.
    QCOMPARE(gone->hallField()->errorText().value_or(""), "");
    QCOMPARE(gone->typeField()->errorText(), QStringLiteral("Select Type"));
}

// ---- One press, one request -----------------------------------------------------------------

void TestHallPages::pressWhileSendingSendsNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("new hall") << "NewHallPage";
    QTest::newRow("new rent") << "NewHallRentPage";
    QTest::newRow("new category") << "newhallcategorybox";
    QTest::newRow("edit category") << "editfoodtypesbox";
}

// Prepares one of four forms so that it is ready to send, then presses twice while the reply is
// held back. Each branch sets the path to watch and the way to press, and the rest is common to
// all.
void TestHallPages::pressWhileSendingSendsNothing()
{
    QFETCH(QString, form);

    std::unique_ptr<QWidget> page;
    // The lambdas stored here hold raw pointers to the form or dialog, so they must not be called
    // after "page" has let go of its widget.
    std::function<void()> pressIt;
    QString path;
    if (form == "NewHallPage") {
        auto *hallPage = new NewHallPage;
        page.reset(hallPage);
        // A form that is still loading its lookup has no menu rows to pick from.
        QTRY_VERIFY(!hallPage->isLoading());
        type(hallPage->nameField(), "A");
        type(hallPage->capacityField(), "1");
        QVERIFY(pick(hallPage->categoryField(), "Conference"));
        pressIt = [hallPage] { press(hallPage); };
        path = "/api/halls";
    } else if (form == "NewHallRentPage") {
        auto *rentPage = new NewHallRentPage;
        page.reset(rentPage);
        QTRY_VERIFY(!rentPage->isLoading());
        QVERIFY(pick(rentPage->hallField(), "Annex"));
        QVERIFY(pick(rentPage->typeField(), "Daily"));
        pressIt = [rentPage] { press(rentPage); };
        path = "/api/rents";
    } else {
        auto *categoryPage = new HallCategoryPage;
        page.reset(categoryPage);
        // The edit dialog gets the name and the id of the category. The id 2 reappears at the end
        // of the path the request must use.
        FormDialog *dialog = form == "newhallcategorybox"
            ? categoryPage->newhallcategorybox()
            : categoryPage->editfoodtypesbox("Banquet", 2);
        dialog->open();
        type(dialog->findChild<TextFromPage *>(), "Hall X");
        // The two dialogs label their confirming button differently, and the button is looked up
        // by that text.
        const QString buttonText = form == "newhallcategorybox" ? "Save" : "Update";
        pressIt = [dialog, buttonText] {
            QTest::mouseClick(dialog->button(buttonText), Qt::LeftButton);
        };
        path = form == "newhallcategorybox" ? "/api/hall-categories" : "/api/hall-categories/2";
    }
    // Refused, so that every form and dialog stays as it is.
    service()->reply("POST", path, 422, R"({"error":"Taken"})", delayed(300));
    // The reply takes 300 ms, so the first request is still under way when the second press comes.
    pressIt();
    pressIt();
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QTRY_VERIFY(notificationTexts().contains("floating: Taken"));
    // A second request that was sent after all gets time to arrive before the count is taken.
    settle(*service());
    QCOMPARE(service()->requests("POST", path).size(), 1);
    // After the reply a press sends again.
    pressIt();
    // The block on pressing has to end with the reply, also when the reply is a refusal, or a form
    // could never be corrected and sent again.
    QVERIFY(service()->waitForRequests("POST", path, 2));
}

// Two forms with five cases each, ten rows in all: four kinds of failure on a first visit, and one
// refusal after an earlier form had loaded the list.
void TestHallPages::lookupThatFails_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("earlierList");
    for (const char *form : {"NewHallPage", "NewHallRentPage"}) {
        for (const char *failure : {"no reply", "not JSON", "undecodable", "refused"}) {
            QTest::addRow("%s, %s", form, failure) << form << failure << false;
        }
        QTest::addRow("%s, refused after an earlier list", form) << form << "refused" << true;
    }
}

// A form whose menu could not be loaded is replaced by a message and sends nothing. Unlike the
// list pages, it does not fall back on what an earlier visit loaded.
void TestHallPages::lookupThatFails()
{
    QFETCH(QString, form);
    QFETCH(QString, failure);
    QFETCH(bool, earlierList);

    // The hall form needs the categories and the rent form needs the halls. The failure has to be
    // set on that path to have an effect.
    const QString path = form == "NewHallPage" ? "/api/hall-categories" : "/api/halls";
    if (earlierList) {
        // This form lives in the inner block only. It loads the list successfully and is gone
        // before the failing reply is set.
        std::unique_ptr<QWidget> first(PageTable::instance().build({form, {}}));
        auto *formPage = qobject_cast<FormPage *>(first.get());
        QTRY_VERIFY(!formPage->isLoading());
        QVERIFY(!formPage->isUnavailable());
    }
    if (failure == "no reply")
        service()->drop("GET", path);
    else if (failure == "not JSON")
        service()->replyNotJson("GET", path);
    else if (failure == "undecodable")
        service()->reply("GET", path, 200, R"([{"id":"1"}])");
    else
        service()->reply("GET", path, 500, R"({"message":"Server Error"})");

    std::unique_ptr<QWidget> widget(PageTable::instance().build({form, {}}));
    auto *formPage = qobject_cast<FormPage *>(widget.get());
    // Read before the event loop has run again, so the lookup cannot have ended yet.
    QVERIFY(formPage->isLoading());
    QTRY_VERIFY(!formPage->isLoading());
    // Also after an earlier form loaded the list: what it loaded may be out of date.
    QVERIFY(formPage->isUnavailable());
    QCOMPARE(formPage->unavailableLabel()->text(),
        form == "NewHallPage" ? "The hall categories could not be loaded."
                              : "The halls could not be loaded.");
    // The message inside the form is the whole report; no notice is added to it.
    QVERIFY(Notifications::history().isEmpty());
    // Nothing is sent from a form that is not shown.
    press(formPage);
    settle(*service());
    // All recorded requests are looked at, whatever their path. The lookups are GETs, so another
    // method could come only from the press.
    for (const RecordedRequest &sent : service()->requests())
        QCOMPARE(sent.method, QByteArray("GET"));
}

// ---- The category page and its dialogs ------------------------------------------------------

void TestHallPages::categoryPage()
{
    HallCategoryPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Hall Category");
    QCOMPARE(page.newButton()->text(), "New Hall Category");
    QCOMPARE(page.table()->model()->headerData(0, Qt::Horizontal).toString(), "Name");

    QTest::mouseClick(page.newButton(), Qt::LeftButton);
    FormDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), "New Hall Category");
    // Found by type, which works because the dialog has this field as its input.
    auto *field = dialog->findChild<TextFromPage *>();
    QCOMPARE(field->lineEdit()->placeholderText(), "Name");
    QStringList labels;
    // Collects the text of every label, since the caption has no accessor of its own that this
    // test could use.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY(labels.contains("name"));
    // An empty name sends nothing and says so under the field.
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QCOMPARE(field->errorText(), QStringLiteral("Enter HAll Category"));
    QVERIFY(field->errorLine()->isVisibleTo(dialog));
    QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
    // Cancel closes the dialog at once, so there is no wait here, and a dialog left open would be
    // mistaken for the next one.
    QVERIFY(FormDialog::openDialogs().isEmpty());

    // Edit opens the row's dialog with its name.
    Q_EMIT page.table()->editClicked(1);
    dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), "Update Hall Category");
    // Row 1 is the first of the two categories named Banquet.
    QCOMPARE(dialog->findChild<TextFromPage *>()->text(), "Banquet");
    // Without this pause a late request would escape the counts below.
    settle(*service());
    // The list's load, and nothing for the dialogs.
    QCOMPARE(service()->requests("GET", "/api/hall-categories").size(), 1);
    QCOMPARE(service()->requests("POST", "/api/hall-categories").size(), 0);
}

// Only the first row closes the dialog. A refusal shows two notices, the service's own text and
// then the page's plain one; an unreadable success shows just the shared notice.
void TestHallPages::newCategoryDialog_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("created") << 200 << QByteArray(R"({"message":"Created"})")
                             << QStringList {"floating: Created"} << false;
    QTest::newRow("refused") << 422 << QByteArray(R"({"error":"Taken"})")
                             << QStringList {"floating: Taken", "plain: Hall Category not Created"}
                             << true;
    // Whether the category was stored is not known: the shared notice says so, and nothing says
    // that it failed.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                              << QStringList {"floating: " + crud::unreadableReplyText()} << true;
}

// Saves a name from the dialog and checks, per reply, which notices appear, whether the dialog
// stays open with its text, and that the table is left as it was.
void TestHallPages::newCategoryDialog()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, staysOpen);

    HallCategoryPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    // For a row with "<" the body merely selects replyNotJson(), which is given the status alone.
    if (body.startsWith('<'))
        service()->replyNotJson("POST", "/api/hall-categories", status);
    else
        service()->reply("POST", "/api/hall-categories", status, body);
    FormDialog *dialog = page.newhallcategorybox();
    dialog->open();
    // The dialog may be deleted when it closes. The guard becomes null in that case, where the
    // plain pointer would be left dangling.
    QPointer<FormDialog> guard(dialog);
    type(dialog->findChild<TextFromPage *>(), "Rooftop");
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), shown);
    // A deleted dialog and a closed one both count as not open. The null test has to come first.
    QCOMPARE(guard && guard->isOpen(), staysOpen);
    // What was typed must still be there, so that the user can correct the name and try again.
    if (staysOpen)
        QCOMPARE(guard->findChild<TextFromPage *>()->text(), "Rooftop");
    QCOMPARE(textFields(service()->requests("POST", "/api/hall-categories").first()),
        QStringList {"name=Rooftop"});
    // The table keeps the list loaded when the page opened.
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/hall-categories").size(), 1);
    QCOMPARE(page.table()->model()->rowCount(), 3);
}

// Saves the edit dialog without changing the name. Unlike the dialog for a new category, it
// remains open after a success.
void TestHallPages::editCategoryDialogStaysOpen()
{
    HallCategoryPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    service()->reply("POST", "/api/hall-categories/2", 200, R"({"message":"Updated"})");
    Q_EMIT page.table()->editClicked(1);
    FormDialog *dialog = openDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->button("Update"), Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Updated"});
    // Row 1 is category 2, so the id in the path comes from the row that was clicked, even though
    // category 3 has the same name.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/hall-categories/2")),
        (QStringList {"name=Banquet", "_method=put"}));
    QVERIFY(dialog->isOpen());
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Conference", "Banquet", "Banquet"}));
}

// ---- The menu's names -----------------------------------------------------------------------

void TestHallPages::menuNamesOpenPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("className");
    QTest::newRow("HallCategoryPage") << "HallCategoryPage" << QVariant() << "HallCategoryPage";
    QTest::newRow("NewHallPage") << "NewHallPage" << QVariant() << "NewHallPage";
    QTest::newRow("Allhallpage") << "Allhallpage" << QVariant() << "Allhallpage";
    QTest::newRow("NewHallRentPage") << "NewHallRentPage" << QVariant() << "NewHallRentPage";
    QTest::newRow("Allhallrentpage") << "Allhallrentpage" << QVariant() << "Allhallrentpage";
    QTest::newRow("UpdateHallPage") << "UpdateHallPage" << QVariant::fromValue(hallAt(0))
                                    << "UpdateHallPage";
    // A number is not a hall. Instead of an editor without a record, a plain label has to come
    // out.
    QTest::newRow("UpdateHallPage without its hall") << "UpdateHallPage" << QVariant(7)
                                                     << "QLabel";
    QTest::newRow("UpdateHallRentPage")
        << "UpdateHallRentPage" << QVariant::fromValue(hallrent::allHAllrentFromJson(rents)->at(0))
        << "UpdateHallRentPage";
}

// Builds each page by its name alone, without waiting for any load, and looks just at what kind of
// widget it is.
void TestHallPages::menuNamesOpenPages()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(QString, className);
    std::unique_ptr<QWidget> page(PageTable::instance().build({name, argument}));
    // Compares the exact class. A cast would also accept a class derived from the expected one.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
}

// Provides main() with the application object the widgets need. The .moc file has to be included
// after it because the class with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(TestHallPages)
#include "tst_hallpages.moc"
