/*
 * Checks the list of room types and the forms that create and update a type, from the JSON decoder
 * up to the request sent and the words shown. Replies are scripted on the Kit's service before a
 * page is built or a button is clicked, and the recorded requests are compared afterwards. The
 * list page loads by itself when built, while the two forms send nothing until they are saved.
 * Pages reach each other through registered holders: one keeps the loaded types, another the page
 * now shown together with its argument. Results that need a reply are awaited with the QTRY
 * macros, which keep the event loop running.
 */
#include "roomstestkit.h"

#include "rooms/allroomtype.h"
#include "rooms/allroomtypepage.h"
#include "rooms/hoteltypeprovider.h"
#include "rooms/newroomtypepage.h"
#include "rooms/updateroomtypepage.h"
#include "ui/crud.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QToolButton>

using namespace roomstest;
using allroomtype::Allroomtype;

namespace {

// The second record has no type. It reads "-" in decode() and is an empty cell in the table, and
// it stays a row because it has an id.
const QByteArray twoTypes = R"([{"id":1,"hotel_id":3,"type":"Single"},{"id":2,"hotel_id":3}])";

} // namespace

// Each test has its own data table where a matching "_data" slot exists, and init() and cleanup()
// run around each of its rows.
class TestRoomTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Recorded requests start from none for each data row. Exact counts such as requestCount()
    // being 1 rely on that.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();
    void toJsonKeepsKeyOrder();

    void listShowsTypes();
    void listFailureKeepsTable_data();
    void listFailureKeepsTable();
    void editOpensUpdatePageWithRecord();
    void deleteSendsOneRequestAndReloads_data();
    void deleteSendsOneRequestAndReloads();
    void deleteCancelled();

    void create_data();
    void create();
    void createWithEmptyTypeSendsNothing();

    void updateSendsPutAndReloads_data();
    void updateSendsPutAndReloads();
    void updateOfTypelessRecordIsRefused();
    void backArrowShowsPreviousPage();

private:
    // Opens the list and waits until its first load has ended.
    std::unique_ptr<ALlroomtypepage> openList();

    std::unique_ptr<Kit> kit_;
};

// A type that is null or missing is accepted and counts as absent. A value of the wrong JSON type
// fails the list when it stands in the sole record.
void TestRoomTypes::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QStringList>("types"); // "-" for an absent type

    QTest::newRow("two types, one without name") << twoTypes << true << QStringList {"Single", "-"};
    QTest::newRow("null values") << QByteArray(R"([{"id":null,"hotel_id":null,"type":null}])")
                                 << true << QStringList {"-"};
    QTest::newRow("empty array") << QByteArray("[]") << true << QStringList {};
    QTest::newRow("id as text") << QByteArray(R"([{"id":"1","type":"Single"}])") << false
                                << QStringList {};
    // The value 1.0 equals 1 but is still refused, so the way the number is written in the reply
    // matters and not just its value.
    QTest::newRow("id as float") << QByteArray(R"([{"id":1.0,"type":"Single"}])") << false
                                 << QStringList {};
    QTest::newRow("type as number")
        << QByteArray(R"([{"id":1,"type":5}])") << false << QStringList {};
    QTest::newRow("object, not array") << QByteArray(R"({"id":1})") << false << QStringList {};
    QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList {};
}

void TestRoomTypes::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QStringList, types);

    QString error;
    const auto list = allroomtype::allroomtypeFromJson(body, &error);
    QCOMPARE(list.has_value(), decodes);
    // Failing rows end here, since there is no list to read. They must have left an error text,
    // and their empty "types" is not compared.
    if (!decodes) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QStringList got;
    // An absent type becomes "-", which keeps it apart from a type that is present but empty.
    for (const Allroomtype &t : *list)
        got.append(t.type.value_or("-"));
    QCOMPARE(got, types);
}

void TestRoomTypes::toJsonKeepsKeyOrder()
{
    // The members are given in the order id, hotel_id, type. The missing hotel_id must come out as
    // null and keep its place between the other two.
    const Allroomtype t {4, std::nullopt, QStringLiteral("Suite")};
    QCOMPARE(jsonText(t.toJson()), QStringLiteral(R"({"id":4,"hotel_id":null,"type":"Suite"})"));
}

// Takes whatever was scripted for "/api/types", so the reply has to be set before the call. The
// wait also ends when the load fails.
std::unique_ptr<ALlroomtypepage> TestRoomTypes::openList()
{
    auto page = std::make_unique<ALlroomtypepage>();
    // The lambda is needed because QTRY_VERIFY leaves with a plain "return;" on a timeout, which a
    // function with a return value cannot contain. The page is then returned all the same, with
    // the failure already recorded.
    [&] { QTRY_VERIFY(!page->isBusy()); }();
    return page;
}

void TestRoomTypes::listShowsTypes()
{
    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    auto page = std::make_unique<ALlroomtypepage>();
    // The first load shows only the spinner.
    QVERIFY(page->isBusy());
    // The page is never shown in this test, so isVisible() would be false for its children.
    // isVisibleTo() tells whether the child would appear if the page were shown.
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));

    QCOMPARE(page->titleBar()->titleLabel()->text(), "All room Type");
    // The list has no back arrow, unlike the update page opened from it.
    QVERIFY(!page->titleBar()->backButton());
    DataTable *table = page->table();
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), "Type");
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), "Action");
    // The absent type is an empty cell here and does not read "null" as most missing values in the
    // room table do.
    QCOMPARE(columnTexts(table, 0), (QStringList {"Single", ""}));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);

    // Exactly Accept and Authorization; a GET carries no content type.
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, "GET");
    QCOMPARE(r.path, "/api/types");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QVERIFY(!r.hasHeader("content-type"));
    QVERIFY(Notifications::history().isEmpty());
}

// Covers a refusal by status, two bodies that come with 200 but cannot be used, and a lost
// connection, where status and body are mere fillers.
void TestRoomTypes::listFailureKeepsTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");

    QTest::newRow("status 500") << 500 << QByteArray(R"({"message":"Server Error"})") << false;
    QTest::newRow("200, not JSON") << 200 << QByteArray("<html>oops</html>") << false;
    QTest::newRow("200, id as text") << 200 << QByteArray(R"([{"id":"9","type":"X"}])") << false;
    QTest::newRow("no reply") << 0 << QByteArray() << true;
}

void TestRoomTypes::listFailureKeepsTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);

    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    // Fills the holder through a first page and discards that page. The second page starts with
    // these types and must keep them when its own load fails.
    openList().reset();

    if (drop)
        kit_->service->drop("GET", "/api/types");
    else
        kit_->service->reply("GET", "/api/types", status, body);
    auto page = openList(); // the spinner ends whatever the outcome
    // The body with a text id names the type "X". Its absence shows that no part of a failed reply
    // replaced the old list.
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"Single", ""}));
    QVERIFY(Notifications::history().isEmpty());
    // The console line is awaited just for the replies that cannot be read or never come. For
    // status 500 this test makes no statement about the console.
    if (status != 500)
        QTRY_VERIFY(consoleHas("GET /api/types failed"));
}

void TestRoomTypes::editOpensUpdatePageWithRecord()
{
    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    auto page = openList();
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();

    Q_EMIT page->table()->editClicked(0);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown.name, "UpdateroomTypePage");
    // The argument is the whole record, while the room list passes just an id. The update form can
    // thus be filled without another request.
    const Allroomtype record = shown.argument.value<Allroomtype>();
    QCOMPARE(record, (Allroomtype {1, 3, QStringLiteral("Single")}));

    // The table of pages builds the update page from that descriptor, pre-filled.
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    // The cast gives null if the descriptor led to a different kind of page, and the check below
    // stops the test before the field is read.
    auto *update = qobject_cast<UpdateroomTypePage *>(built.get());
    QVERIFY(update);
    QCOMPARE(update->typeField()->text(), "Single");
}

// Three outcomes of the delete that must all end with the alert closed and the list loaded again.
void TestRoomTypes::deleteSendsOneRequestAndReloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");
    QTest::newRow("deleted") << 200 << false;
    QTest::newRow("refused") << 404 << false;
    QTest::newRow("no reply") << 0 << true;
}

void TestRoomTypes::deleteSendsOneRequestAndReloads()
{
    QFETCH(int, status);
    QFETCH(bool, drop);

    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    auto page = openList();
    if (drop)
        kit_->service->drop("DELETE", "/api/types/1");
    else
        kit_->service->reply("DELETE", "/api/types/1", status,
            QByteArray(R"({"message":"Deleted","errors":"No such type"})"));

    // Row 0 is the type with id 1, which gives the path "/api/types/1" scripted above.
    Q_EMIT page->table()->deleteClicked(0);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    // Comparing with deleteAlertSpec() alone would also pass if its wording changed, so the four
    // texts are checked one by one after it.
    QCOMPARE(alert->spec(), deleteAlertSpec());
    QCOMPARE(alert->spec().title, "ALERT");
    QCOMPARE(alert->spec().text, "Are You Sure To Delete.");
    QCOMPARE(alert->spec().cancelText, "Cancel");
    QCOMPARE(alert->spec().okText, "Ok");

    // Pressed three times while the request runs: one request.
    alert->pressOk();
    alert->pressOk();
    alert->pressOk();
    // Whatever the outcome the list is loaded again and the alert closes.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/types").size(), 2);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // One request (a dropped connection may be retried by the network layer itself).
    if (!drop)
        QCOMPARE(kit_->service->requests("DELETE", "/api/types/1").size(), 1);
    // A dropped request has been recorded as well, so first() has an element in each row,
    // including "no reply".
    const RecordedRequest r = kit_->service->requests("DELETE", "/api/types/1").first();
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QVERIFY(!r.hasHeader("content-type"));
    // Nothing is shown but that the delete was refused or, without a reply, that whether the type
    // went is not known.
    QCOMPARE(notificationTexts(), pagekit::wordlessDeleteTexts(drop ? 0 : status));
    // The reload does not bring the spinner back.
    QVERIFY(!page->isBusy());
}

void TestRoomTypes::deleteCancelled()
{
    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    auto page = openList();
    // The seam's answer is set before the click because the alert is answered as soon as it opens.
    // False stands for "Cancel".
    AlertSeam::setNextAnswer(false);
    Q_EMIT page->table()->deleteClicked(1);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // Shows that the alert did open. Without this check the test would also pass if the click did
    // nothing at all.
    QCOMPARE(AlertSeam::history().size(), 1);
    // Lets the event loop run once, so that work already queued is carried out before the requests
    // are counted.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 1); // the first load only
}

// The last column holds the exact notifications expected, with "floating: " in front as
// notificationTexts() reports them.
void TestRoomTypes::create_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("created") << 200 << QByteArray(R"({"message":"Room Type Created"})")
                             << QStringList {"floating: Room Type Created"};
    // The "errors" object wins over "message" and is shown as a whole: the key, a colon and its
    // list, without quotation marks.
    QTest::newRow("refused with errors")
        << 422
        << QByteArray(R"({"message":"The given data was invalid.",)"
                      R"("errors":{"type":["The type has already been taken."]}})")
        << QStringList {"floating: {type: [The type has already been taken.]}"};
    // A refusal whose "errors" says nothing is told by its status.
    QTest::newRow("refused, no errors") << 500 << QByteArray(R"({"message":"Server Error"})")
                                        << QStringList {"floating: " + crud::refusedText(500)};
    // Whether the type was stored is not known: the user is told so.
    QTest::newRow("reply not JSON")
        << 200 << QByteArray("<html>") << QStringList {"floating: " + crud::unreadableReplyText()};
}

void TestRoomTypes::create()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    // No reply is scripted for a GET, since creating a type must not load the list.
    kit_->service->reply("POST", "/api/types", status, body);
    NewRoomTypePage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Room Type");
    QVERIFY(!page.titleBar()->backButton());
    type(page.typeField(), "Deluxe");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    // Saving starts within the click itself, before any reply can be handled, so this check does
    // not depend on timing.
    QVERIFY(page.isSaving());
    QTRY_VERIFY(!page.isSaving());

    QCOMPARE(kit_->service->requestCount(), 1); // no reload, no second request
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, "/api/types");
    // The form sends a single part. An update has a second one, "_method".
    QCOMPARE(partLayout(r), QStringList {"type"});
    QCOMPARE(r.part("type")->text(), "Deluxe");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // The boundary is generated, so just the beginning of the header can be compared.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));

    QCOMPARE(notificationTexts(), shown);
    // The text stays in the field in each outcome, also after the type was created.
    QCOMPARE(page.typeField()->text(), "Deluxe");
}

void TestRoomTypes::createWithEmptyTypeSendsNothing()
{
    NewRoomTypePage page;
    // Nothing has been typed, so the form has to stop at its own check and mark the field.
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QVERIFY(page.typeField()->isInvalid());
    QCOMPARE(page.typeField()->errorText(), std::optional<QString>(QString()));
    QVERIFY(!page.isSaving());
    QTest::qWait(0);
    // Zero also shows that building the form sends no request of its own.
    QCOMPARE(kit_->service->requestCount(), 0);
}

void TestRoomTypes::updateSendsPutAndReloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("updated") << 200 << QByteArray(R"({"message":"Room Type Updated"})")
                             << QStringList {"floating: Room Type Updated"};
    QTest::newRow("refused") << 422
                             << QByteArray(R"({"errors":{"type":["The type field is required."]}})")
                             << QStringList {"floating: {type: [The type field is required.]}"};
    // The body is no JSON either, but with status 502 the refusal is what is told. The unreadable
    // reply is reported in create() where the status is 200.
    QTest::newRow("reply not JSON") << 502 << QByteArray("Bad Gateway")
                                    << QStringList {"floating: " + crud::refusedText(502)};
}

void TestRoomTypes::updateSendsPutAndReloads()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    // The update travels as a POST whose "_method" part says "put", so the reply is scripted for
    // POST and not for PUT.
    kit_->service->reply("POST", "/api/types/7", status, body);
    kit_->service->reply("GET", "/api/types", 200, twoTypes);
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor self {
        "UpdateroomTypePage", QVariant::fromValue(Allroomtype {7, 3, QStringLiteral("Suite")})};
    // Makes the update page the current one first. Otherwise the check at the end could not tell
    // that saving leaves the user on this page.
    pageSlots->secoundscreenchange(self);

    // The form is built by hand from the same record and not by the page table, so the test can
    // reach its field and button.
    UpdateroomTypePage page(Allroomtype {7, 3, QStringLiteral("Suite")});
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Update Room Type");
    QCOMPARE(page.typeField()->text(), "Suite");
    type(page.typeField(), "Suite Deluxe");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    // The list is loaded once after saving, also when the update was refused. As building the form
    // loads nothing, the count is exactly 1.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/types").size(), 1);
    QTRY_VERIFY(!page.isSaving());

    const RecordedRequest r = kit_->service->requests("POST", "/api/types/7").first();
    // The order counts here: the typed field comes first and "_method" after it.
    QCOMPARE(partLayout(r), (QStringList {"type", "_method"}));
    QCOMPARE(r.part("type")->text(), "Suite Deluxe");
    QCOMPARE(r.part("_method")->text(), "put");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(notificationTexts(), shown);
    // The holder's list was reloaded; the form stays where it is with its text.
    QTRY_COMPARE(Registry::instance().get<HoteltypeProvider>()->roomtypes().size(), 2);
    QCOMPARE(pageSlots->innerCurrent(), self);
    QCOMPARE(page.typeField()->text(), "Suite Deluxe");
}

// A record without a type opens the form with an empty field, and saving it unchanged is stopped
// before a request is made.
void TestRoomTypes::updateOfTypelessRecordIsRefused()
{
    UpdateroomTypePage page(Allroomtype {2, 3, std::nullopt});
    QCOMPARE(page.typeField()->text(), "");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QCOMPARE(page.typeField()->errorText(), std::optional<QString>("Enter Type"));
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 0);
}

void TestRoomTypes::backArrowShowsPreviousPage()
{
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    // Shown before the update page, so this descriptor is the one that the back arrow has to bring
    // back.
    const PageDescriptor list {"ALlroomtypepage", {}};
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange(
        {"UpdateroomTypePage", QVariant::fromValue(Allroomtype {1, 3, "A"})});

    // This form is not the page that the controller was told about, but its arrow acts on the same
    // registered controller, which is where the result is read.
    UpdateroomTypePage page(Allroomtype {1, 3, QStringLiteral("A")});
    QVERIFY(page.titleBar()->backButton());
    QTest::mouseClick(page.titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(pageSlots->innerCurrent(), list);
}

// Supplies main() with an application object for the widgets. The moc output follows because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRoomTypes)
#include "tst_roomtypes.moc"
