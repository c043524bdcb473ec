// The hotel's services: the records, the holder's requests, the services page with its table,
// and the update page, against the test service.

#include "hotelsetuptestkit.h"

#include "hotel/datatablepage.h"
#include "hotel/servicefields.h"
#include "hotel/serviceseditpage.h"
#include "hotel/servicespage.h"
#include "hotel/servicesprovider.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using namespace hotelsetuptest;
using allservicedata::Allservicesdata;

namespace {

// The two paths differ only in the final "s": this one lists the types that fill the drop-down,
// the other the hotel's own services. Requests for a single service add its id to the second, such
// as "/api/services/11".
const QString typesPath = QStringLiteral("/api/service");
const QString servicesPath = QStringLiteral("/api/services");

// Two types named "Laundry" (ids 3 and 7) and one without a name.
const QByteArray types = R"([{"id":1,"name":"Breakfast","charge_apply":"1"},)"
                         R"({"id":3,"name":"Laundry","charge_apply":null},)"
                         R"({"id":7,"name":"Laundry","charge_apply":"0"},{"id":9}])";

// Charges "1", "0", another text and none; one amount missing.
const QByteArray services
    = R"([{"id":11,"hotel_id":1,"service_id":1,"charge":"1","charge_amount":450,)"
      R"("service":"Breakfast"},)"
      R"({"id":12,"hotel_id":1,"service_id":3,"charge":"0","charge_amount":0,"service":"Laundry"},)"
      R"({"id":13,"hotel_id":1,"service_id":3,"charge":"yes","charge_amount":null,)"
      R"("service":"Spa"},)"
      R"({"id":14,"hotel_id":1,"service_id":null,"charge":null,"charge_amount":20,)"
      R"("service":null}])";

// The decoded list is used without a check, so the fixture above must stay decodable; the "four
// services" row of decode() is what verifies that. Rows 0 to 3 are the ids 11 to 14, and the tests
// pick a record by that index.
QList<Allservicesdata> serviceRows()
{
    return *allservicedata::allservicesdataFromJson(services);
}

// A body that does not read as JSON gives a default Json here instead of an access to an empty
// optional.
Json jsonOfRequest(const RecordedRequest &r)
{
    return r.json().value_or(Json());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in "_data" supplies the rows for the
// slot of the same name. init() and cleanup() run around every row, so no row sees the requests
// recorded for another.
class TestHotelServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Both lists need their replies before a page is built, because the services page asks for
    // them on its own. A test that wants another answer for one of these paths sets it after this,
    // as typesThatFailToLoadSaySo() does.
    void init()
    {
        kit_ = std::make_unique<Kit>();
        kit_->service->reply("GET", typesPath, 200, types);
        kit_->service->reply("GET", servicesPath, 200, services);
    }
    // Dropping the kit after each row lets the request counts in the tests start from zero.
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();
    void headersOfEveryRequest();

    void pageShowsFormAndTable();
    void amountRule_data();
    void amountRule();
    void serviceTypeByName_data();
    void serviceTypeByName();
    void createReplies_data();
    void createReplies();
    void typesThatFailToLoadSaySo();

    void tableCells();
    void tableSpacingFollowsTheWindow();
    void deleteFromTable_data();
    void deleteFromTable();
    void editOpensUpdatePage();

    void updatePageStartsFromRecord_data();
    void updatePageStartsFromRecord();
    void updateReplies_data();
    void updateReplies();
    void untouchedTypeOfAnUpdate_data();
    void untouchedTypeOfAnUpdate();
    void chargedRecordNeedsAnAmount();

private:
    // Gives a page whose types and four table rows have arrived, so a test that uses it already
    // has one GET of the services on record.
    std::unique_ptr<ServicesPage> openPage();
    std::unique_ptr<Kit> kit_;
};

// Decoding is strict about JSON kinds: an amount must be a number and a charge must be text. One
// wrong value fails the whole list instead of leaving out the record.
void TestHotelServices::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: fails
    QTest::newRow("four services") << services << 4;
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    QTest::newRow("amount as text") << QByteArray(R"([{"charge_amount":"450"}])") << -1;
    QTest::newRow("charge as a number") << QByteArray(R"([{"charge":1}])") << -1;
    QTest::newRow("an object, not a list") << QByteArray(R"({"id":1})") << -1;
}

// A failed decode is turned into -1 so that it cannot be mistaken for an empty list, which counts
// 0. Only the row with four services goes on to write its first record back, which must give the
// same keys in the same order, with the charge still text and the amount still a number.
void TestHotelServices::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    const auto list = allservicedata::allservicesdataFromJson(body);
    QCOMPARE(list ? int(list->size()) : -1, count);
    if (count == 4)
        QCOMPARE(jsonText(list->first().toJson()),
            R"({"id":11,"hotel_id":1,"service_id":1,"charge":"1","charge_amount":450,)"
            R"("service":"Breakfast"})");
}

// Calls the holder directly, without a page, so that each kind of request is covered in one pass:
// two reads, a create, an update and a delete. The update is answered under POST as well, since it
// travels as a POST that carries "_method".
void TestHotelServices::headersOfEveryRequest()
{
    auto *holder = Registry::instance().get<Servicesprovider>();
    kit_->service->reply("POST", servicesPath, 200, "{}");
    kit_->service->reply("POST", servicesPath + "/11", 200, "{}");
    kit_->service->reply("DELETE", servicesPath + "/11", 200, "{}");
    holder->getallservicestype();
    holder->getallservicedat();
    holder->newservices(QString("5"), 1, QString("1"), nullptr);
    holder->servicesupdate(QString("5"), 1, 11, QString("1"), {});
    holder->servicedelete(11, nullptr);
    // Each of the five calls above sends a request. Without the wait the loop could run over a
    // shorter list and pass without having looked at all of them.
    QVERIFY(kit_->service->waitForRequests(5));
    for (const RecordedRequest &r : kit_->service->requests()) {
        QCOMPARE(r.header("content-type"), "application/json");
        QCOMPARE(r.header("accept"), "application/json");
        // The catalogue of types is read without a token.
        QCOMPARE(r.header("authorization"),
            r.path == typesPath ? QByteArray() : "Bearer " + token.toUtf8());
    }
}

// The types and the services come from separate requests, so the end of loading says nothing about
// the table. Waiting for both keeps later steps, such as picking a type or emitting a row's
// signal, from running on a half-filled page.
std::unique_ptr<ServicesPage> TestHotelServices::openPage()
{
    auto page = std::make_unique<ServicesPage>();
    // The QTRY macros leave the enclosing function with a bare return when they fail, which does
    // not compile in a function that returns a value. The lambda returns void and so makes room
    // for them; after a failure the page is still returned and the failure stays recorded.
    [&] {
        QTRY_VERIFY(!page->isLoading());
        QTRY_COMPARE(page->datatable()->table()->model()->rowCount(), 4);
    }();
    return page;
}

// The page is built here and not through openPage(), because the loading state has to be seen
// before the event loop delivers any reply.
void TestHotelServices::pageShowsFormAndTable()
{
    ServicesPage page;
    // The form waits for the service types; the table loads the services itself.
    QVERIFY(page.isLoading());
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Services");
    QCOMPARE(page.saveButton()->button()->text(), "Save");
    QCOMPARE(formFieldNames(page.form()), (QStringList {"Services", "Charge", "Amount"}));
    ServiceFields *fields = page.fields();
    // Both "Laundry" types stay in the list, in the order they were sent, and the type without a
    // name is listed as "null". A text alone therefore does not identify a type.
    QCOMPARE(fields->serviceField()->options().items,
        (QStringList {"Breakfast", "Laundry", "Laundry", "null"}));
    QCOMPARE(fields->serviceField()->currentChoice(), std::nullopt);
    QCOMPARE(fields->chargeField()->options().items, (QStringList {"Yes", "No"}));
    QCOMPARE(fields->chargeField()->currentChoice(), "No");
    QCOMPARE(fields->amountField()->text(), "");
    QTRY_COMPARE(page.datatable()->table()->model()->rowCount(), 4);
    // Opening the page reads each list exactly once. Other tests build on this when they expect
    // two GETs of the services after a reload.
    QCOMPARE(kit_->service->requests("GET", typesPath).size(), 1);
    QCOMPARE(kit_->service->requests("GET", servicesPath).size(), 1);
}

// Each row gives a choice of charge and an amount, then either the error that stops the form or
// the exact body that is sent. A row with an error leaves the body empty, as nothing is sent.
void TestHotelServices::amountRule_data()
{
    QTest::addColumn<QString>("charge"); // "" leaves the drop-down untouched ("No")
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("error"); // the Amount field's; "" when the form is sent
    QTest::addColumn<QByteArray>("body");

    // The kinds of the values matter as much as the values: the type's id goes as text, the charge
    // as a number, and the amount of an uncharged service as the number 0.
    QTest::newRow("not charged, no amount")
        << ""
        << ""
        << "" << QByteArray(R"({"service_id":"1","charge":0,"charge_amount":0})");
    QTest::newRow("not charged, a typed amount is not sent")
        << "No"
        << "250"
        << "" << QByteArray(R"({"service_id":"1","charge":0,"charge_amount":0})");
    QTest::newRow("charged without amount is refused") << "Yes"
                                                       << ""
                                                       << "Enter Amount" << QByteArray();
    // A typed amount goes as text, so "abc" is sent in quotes and passes. The rule only asks that
    // something was entered.
    QTest::newRow("charged: the amount goes as typed, digits or not")
        << "Yes"
        << "abc"
        << "" << QByteArray(R"({"service_id":"1","charge":1,"charge_amount":"abc"})");
}

// The rows split at the error: a refused form is checked for its message and for sending nothing,
// an accepted one for the body, the silence and the reload.
void TestHotelServices::amountRule()
{
    QFETCH(QString, charge);
    QFETCH(QString, amount);
    QFETCH(QString, error);
    QFETCH(QByteArray, body);
    kit_->service->reply("POST", servicesPath, 200, R"({"message":"Service Created"})");

    auto page = openPage();
    ServiceFields *fields = page->fields();
    QVERIFY(pick(fields->serviceField(), "Breakfast"));
    // Skipping the pick when the row names no charge checks that the initial "No" is sent just
    // like a chosen one.
    if (!charge.isEmpty())
        QVERIFY(pick(fields->chargeField(), charge));
    type(fields->amountField(), amount);
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    if (!error.isEmpty()) {
        QCOMPARE(fields->amountField()->errorText(), error);
        // The first check reads the field's own state, this one the line as the page presents it.
        // A message that is set but never laid out would pass only the first.
        QCOMPARE(errorLine(page.get(), fields->amountField()), error);
        QVERIFY(!page->isSaving());
        // Gives queued work one turn of the event loop, so that a count of zero means more than
        // that nothing had run yet.
        QTest::qWait(0);
        QCOMPARE(kit_->service->requests("POST", servicesPath).size(), 0);
        return;
    }
    // This must come straight after the click: the reply is handled by the event loop, which does
    // not run again until the next line waits.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    const QList<RecordedRequest> posts = kit_->service->requests("POST", servicesPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().body, body);
    // Success shows nothing; the table reloads and the form keeps its values.
    QVERIFY(Notifications::history().isEmpty());
    // Two GETs: the one from opening the page and the one that follows the create.
    QTRY_COMPARE(kit_->service->requests("GET", servicesPath).size(), 2);
    QCOMPARE(fields->amountField()->text(), amount);
}

// The number after "#" counts from zero, so "Laundry#1" is the second type of that name and must
// send id 7, while plain "Laundry" means the first and sends 3.
void TestHotelServices::serviceTypeByName_data()
{
    QTest::addColumn<QString>("picked"); // "" : nothing picked; "#1": the second of that name
    QTest::addColumn<QByteArray>("serviceId");
    QTest::newRow("nothing picked") << "" << QByteArray("null");
    QTest::newRow("same-named types: the first picked") << "Laundry" << QByteArray(R"("3")");
    QTest::newRow("same-named types: the second picked") << "Laundry#1" << QByteArray(R"("7")");
    // Listed as "null", it still names its own type.
    QTest::newRow("a type without a name") << "null" << QByteArray(R"("9")");
}

// The id is compared as JSON bytes, which keeps the text "3" apart from the number 3 and from
// null. With nothing picked the form is still sent, with a null id.
void TestHotelServices::serviceTypeByName()
{
    QFETCH(QString, picked);
    QFETCH(QByteArray, serviceId);
    kit_->service->reply("POST", servicesPath, 200, "{}");
    auto page = openPage();
    if (!picked.isEmpty()) {
        // A type picked first must not travel for a later choice that names none.
        QVERIFY(pick(page->fields()->serviceField(), "Breakfast"));
        QVERIFY(pagekit::pickRow(page->fields()->serviceField(), picked));
    }
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", servicesPath).size(), 1);
    QCOMPARE(
        jsonBytes(
            jsonOfRequest(kit_->service->requests("POST", servicesPath).first()).at("service_id")),
        serviceId);
}

// The status alone decides success: a 200 whose body is not JSON still counts as created. In a
// refusal the errors object is shown without its quotes, and a body that is not JSON is replaced
// by the shared text for the status.
void TestHotelServices::createReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("created: nothing shown") << 200 << QByteArray("not json") << QStringList {};
    QTest::newRow("refused: its errors shown")
        << 422 << QByteArray(R"({"errors":{"service_id":["required"]}})")
        << QStringList {"floating: {service_id: [required]}"};
    QTest::newRow("refused without JSON")
        << 500 << QByteArray("<html>") << QStringList {"floating: " + crud::refusedText(500)};
}

void TestHotelServices::createReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    kit_->service->reply("POST", servicesPath, status, body);
    auto page = openPage();
    // The form can be sent untouched: "No" is the initial charge and needs no amount, and a
    // missing service type does not stop the form.
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    // The services are reloaded whatever the outcome; the body went to the console.
    QTRY_COMPARE(kit_->service->requests("GET", servicesPath).size(), 2);
    QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
}

// Types that fail to load are not an empty choice: the page says so and offers nothing to send.
void TestHotelServices::typesThatFailToLoadSaySo()
{
    // Takes the place of the reply set in init(). The services still answer with 200, so only the
    // types fail.
    kit_->service->reply("GET", typesPath, 500, R"({"message":"down"})");
    ServicesPage page;
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(page.isUnavailable());
    QCOMPARE(page.unavailableLabel()->text(), "The service types could not be loaded.");
    // The page is never shown in this test, so isVisible() would be false for every widget in it.
    // isVisibleTo() asks whether the widget would appear if the page did, which makes the hidden
    // ones below a real difference.
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QVERIFY(!page.fields()->serviceField()->isVisibleTo(&page));
    QVERIFY(!page.saveButton()->isVisibleTo(&page));
}

// The four records cover the cases of each column. A missing name or charge leaves its cell empty,
// but a missing amount is written as "null".
void TestHotelServices::tableCells()
{
    auto page = openPage();
    DataTable *table = page->datatable()->table();
    QCOMPARE(headerTexts(table), (QStringList {"Name", "Charge Apply", "Amount", "Action"}));
    QCOMPARE(columnTexts(table, 0), (QStringList {"Breakfast", "Laundry", "Spa", ""}));
    // "1" is Yes, any other text No, none empty.
    QCOMPARE(columnTexts(table, 1), (QStringList {"Yes", "No", "No", ""}));
    QCOMPARE(columnTexts(table, 2), (QStringList {"450", "0", "null", "20"}));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!page->datatable()->titleBar()->isVisibleTo(page->datatable()));
    // The table is as tall as its rows: the page scrolls, not the table.
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A lower bound: the header plus four rows of 48, so at least 192 below the header.
    QVERIFY(table->height() >= table->horizontalHeader()->height() + 4 * 48);
}

// The page sits in a shown window because the spacing has to react to real resize events. The
// layout gives the page to the window, which deletes it, so the plain pointer needs no delete.
void TestHotelServices::tableSpacingFollowsTheWindow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new ServicesPage;
    layout->addWidget(page);
    window.resize(1000, 700);
    window.show();
    QTRY_VERIFY(!page->isLoading());
    QTRY_COMPARE(page->datatable()->table()->model()->rowCount(), 4);
    DataTable *table = page->datatable()->table();
    // The spacing is 7 percent of the width: 70 at 1000 and 105 at 1500.
    QCOMPARE(table->columnSpacing(), 70);
    const int wide = table->horizontalHeader()->sectionSize(0);
    window.resize(1500, 700);
    QTRY_COMPARE(table->columnSpacing(), 105);
    // The first column grows by the whole change in spacing, 105 - 70 = 35, while its content
    // keeps its width.
    QCOMPARE(table->horizontalHeader()->sectionSize(0), wide + 35);
}

void TestHotelServices::deleteFromTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("deleted: nothing shown")
        << 200 << QByteArray(R"({"message":"Deleted"})") << QStringList {};
    QTest::newRow("refused: its errors shown")
        << 403 << QByteArray(R"({"errors":"in use"})") << QStringList {"floating: in use"};
}

// Runs the path from the row's button through the alert to the DELETE and the reload. Both rows
// expect the reload, so the table is read again after a refusal too.
void TestHotelServices::deleteFromTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    const QString path = servicesPath + "/12";
    kit_->service->reply("DELETE", path, status, body);
    auto page = openPage();
    // Row 1 is the service with id 12, which is where the path above comes from.
    Q_EMIT page->datatable()->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    // Pressed twice on purpose: the count of DELETE requests below must still be one.
    alert->pressOk();
    alert->pressOk();
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(kit_->service->requests("GET", servicesPath).size(), 2);
    QCOMPARE(kit_->service->requests("DELETE", path).size(), 1);
    QTRY_COMPARE(notificationTexts(), shown);
    QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
}

// Follows both halves of opening a page: the table's signal leaves a descriptor with the page's
// name and the whole record, and the page table builds the widget from it. Row 2 is the record
// with id 13.
void TestHotelServices::editOpensUpdatePage()
{
    auto page = openPage();
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    Q_EMIT page->datatable()->table()->editClicked(2);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown.name, "ServiceseditPage");
    QCOMPARE(shown.argument.value<Allservicesdata>(), serviceRows().at(2));
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    // The cast gives null for a widget of another class, so it tells the real update page from
    // whatever else the table may build.
    auto *edit = qobject_cast<ServiceseditPage *>(built.get());
    QVERIFY(edit);
    QCOMPARE(edit->serviceId(), 13);

    // A descriptor without a service's record (or with one without id) opens nothing to edit.
    Allservicesdata noId = serviceRows().at(0);
    noId.id.reset();
    // Three arguments that must not open the page: none at all, a bare id, and a record whose id
    // was taken away.
    for (const QVariant &argument : {QVariant(), QVariant(qint64(11)), QVariant::fromValue(noId)}) {
        std::unique_ptr<QWidget> inert(
            PageTable::instance().build({QStringLiteral("ServiceseditPage"), argument}));
        QVERIFY(!qobject_cast<ServiceseditPage *>(inert.get()));
    }
}

// The form reads the charge by another rule than the table. The text "yes" is "No" in the table's
// column but "Yes" here, and a missing charge is an empty cell there but "Yes" here.
void TestHotelServices::updatePageStartsFromRecord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("amount");
    QTest::newRow("charged") << 0 << "Breakfast"
                             << "Yes"
                             << "450";
    QTest::newRow("not charged") << 1 << "Laundry"
                                 << "No"
                                 << "0";
    // Only "0" reads as not charged; a missing amount starts empty, never as "null".
    QTest::newRow("another charge text, no amount") << 2 << "Spa"
                                                    << "Yes"
                                                    << "";
    // A record without a service expects an empty text as its choice, whereas the form for a new
    // service starts with no choice at all.
    QTest::newRow("no charge, no service") << 3 << ""
                                           << "Yes"
                                           << "20";
}

void TestHotelServices::updatePageStartsFromRecord()
{
    QFETCH(int, row);
    QFETCH(QString, service);
    QFETCH(QString, charge);
    QFETCH(QString, amount);
    const Allservicesdata record = serviceRows().at(row);
    ServiceseditPage page(record, *record.id);
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Update Service");
    QVERIFY(page.titleBar()->backButton());
    QCOMPARE(page.saveButton()->button()->text(), "Save");
    QCOMPARE(page.fields()->serviceField()->currentChoice(), service);
    QCOMPARE(page.fields()->chargeField()->currentChoice(), charge);
    QCOMPARE(page.fields()->amountField()->text(), amount);
    // It loads nothing itself.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 0);
}

// Status 0 stands for a dropped connection. The prefix tells the two ways of showing a notice
// apart: the page's own outcome is "plain", the shared one is "floating".
void TestHotelServices::updateReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("reloads");
    QTest::newRow("updated") << 200 << QStringList {"plain: Service Update Successfull"} << 1;
    QTest::newRow("refused") << 422 << QStringList {"plain: Service Update Unsuccessfull"} << 0;
    // The outcome of an update without a reply is not known: the shared notice says so, nothing
    // says that it failed, and the services are loaded again as after a success.
    QTest::newRow("no reply") << 0 << QStringList {"floating: " + crud::noReplyText()} << 1;
}

// The update page does not load the types itself but shows what the holder has, so the test has
// the holder load them first and then waits for the four options to appear.
void TestHotelServices::updateReplies()
{
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    QFETCH(int, reloads);
    const QString path = servicesPath + "/11";
    if (status == 0)
        kit_->service->drop("POST", path);
    else
        kit_->service->reply("POST", path, status, R"({"message":"x","errors":"y"})");
    // The types the services page loaded.
    Registry::instance().get<Servicesprovider>()->getallservicestype();
    QVERIFY(kit_->service->waitForRequests(1));
    const Allservicesdata record = serviceRows().at(0);
    ServiceseditPage page(record, 11);
    QTRY_COMPARE(page.fields()->serviceField()->options().items.size(), 4);
    // Index 1 is the second "Laundry", so the id must change from the record's 1 to 7, not to 3.
    QVERIFY(pick(page.fields()->serviceField(), "Laundry", 1));
    type(page.fields()->amountField(), "500");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QVERIFY(page.isSaving());
    QTRY_VERIFY(!page.isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    const RecordedRequest r = kit_->service->requests("POST", path).first();
    // The charge comes from the record's text "1" and goes out as a number, while the amount goes
    // as typed. The "_method" key marks this POST as a put.
    QCOMPARE(r.body, R"({"service_id":"7","charge":1,"charge_amount":"500","_method":"put"})");
    // A reload that should not happen can only be ruled out by giving it time to arrive. No
    // services page is open here, so each GET counted below is a reload.
    QTest::qWait(50);
    QCOMPARE(kit_->service->requests("GET", servicesPath).size(), reloads);
    // The page stays with its values, so "Save" can be pressed again.
    QCOMPARE(page.fields()->amountField()->text(), "500");
}

void TestHotelServices::untouchedTypeOfAnUpdate_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("serviceId");
    // "Spa" is no loaded type's name, but the service names its type by id: it keeps it.
    QTest::newRow("named by a text not listed") << 2 << QByteArray(R"("3")");
    QTest::newRow("no type of its own") << 3 << QByteArray("null");
}

// The drop-down is left alone, so the id sent has to come from the record: 3 for "Spa", null for
// the record that has none.
void TestHotelServices::untouchedTypeOfAnUpdate()
{
    QFETCH(int, row);
    QFETCH(QByteArray, serviceId);
    const Allservicesdata record = serviceRows().at(row);
    const QString path = servicesPath + "/" + QString::number(*record.id);
    kit_->service->reply("POST", path, 200, "{}");
    Registry::instance().get<Servicesprovider>()->getallservicestype();
    QVERIFY(kit_->service->waitForRequests(1));
    ServiceseditPage page(record, *record.id);
    // Both records start as charged, and the one named "Spa" has no amount. Without a typed amount
    // its form would be refused and no POST would follow.
    type(page.fields()->amountField(), "90");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", path).size(), 1);
    QCOMPARE(
        jsonBytes(jsonOfRequest(kit_->service->requests("POST", path).first()).at("service_id")),
        serviceId);
}

// The record is charged with 450, so clearing the field breaks the amount rule without touching
// the charge.
void TestHotelServices::chargedRecordNeedsAnAmount()
{
    const Allservicesdata record = serviceRows().at(0);
    ServiceseditPage page(record, 11);
    type(page.fields()->amountField(), "");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QCOMPARE(page.fields()->amountField()->errorText(), "Enter Amount");
    QVERIFY(!page.isSaving());
    // "No" lifts the rule at once.
    QVERIFY(pick(page.fields()->chargeField(), "No"));
    // The reply is needed only from here on, since the first press must send nothing. The count of
    // one below covers both presses and so confirms that.
    kit_->service->reply("POST", servicesPath + "/11", 200, "{}");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", servicesPath + "/11").size(), 1);
    QVERIFY(!page.fields()->amountField()->isInvalid());
}

// Creates the application object the widgets need and runs the class. The include after it brings
// in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs in the same file.
QTEST_MAIN(TestHotelServices)
#include "tst_hotelservices.moc"
