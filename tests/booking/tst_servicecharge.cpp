// Room service charges: the chargeable service record, the page's load chain, the charge on the
// wire and how its reply is shown.

#include "bookingfixtures.h"

#include "booking/servicechargepage.h"
#include "booking/servicechargeprovider.h"
#include "booking/servicechargetype.h"
#include "core/json.h"
#include "ui/crud.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QPushButton>

using namespace bookingtest;

namespace {

const QString servicesPath = QStringLiteral("/api/charge-applicable-service");
const QString chargePath = QStringLiteral("/api/service-charge-store");

// Three services, two named "Laundry"; two banks named alike; one mobile-money account.
void serveCharges(TestService &service)
{
    // Service 15 has a null name, so the menu tests can check that such a service is still listed
    // and can still be picked.
    service.reply("GET", servicesPath, 200,
        R"([{"service_id":11,"name":"Laundry"},{"service_id":12,"name":"Spa"},
            {"service_id":14,"name":"Laundry"},{"service_id":15,"name":null}])");
    service.reply("GET", banksPath, 200,
        R"([{"id":3,"hotel_id":1,"name":"City Bank"},{"id":9,"hotel_id":1,"name":"City Bank"}])");
    service.reply("GET", mobileBanksPath, 200, R"([{"id":5,"hotel_id":1,"name":"bKash"}])");
    service.reply("POST", chargePath, 200, R"({"message":"Service Charge Added Successfully"})");
}

// Waits until the whole load chain is done. The mobile banks are the last list requested, so their
// request shows that the services and banks steps succeeded. The single item in the MobileBank
// dropdown then shows that the reply reached the form, and picks made after this find filled
// menus.
void waitForForm(TestService &service, ServiceChargePage *page)
{
    QVERIFY(service.waitForRequests("GET", mobileBanksPath, 1));
    QTRY_VERIFY(!page->isLoading());
    QTRY_COMPARE(page->payment()->dropdown(PaymentInput::MobileBank)->options().items.size(), 1);
}

// Fills the three text inputs so that a press on save passes validation. No dropdown is touched,
// because a charge goes out without any choice made. The trailing zero of "250.50" matters: the
// wire tests expect the amount exactly as typed, not as a number.
void fillRequired(ServiceChargePage *page)
{
    type(text(page, "Room Number"), "103");
    type(text(page, "Charge Amount"), "250.50");
    type(text(page, "Paid Amount"), "200");
}

// Gives the body of the latest charge sent. A default Json comes back when nothing was sent or the
// body does not parse, so a caller's comparison fails instead of the test crashing.
Json sentCharge(TestService &service)
{
    const QList<RecordedRequest> posts = service.requests("POST", chargePath);
    // QList::last() must not be called on an empty list.
    if (posts.isEmpty())
        return Json();
    return parseJson(posts.last().body).value_or(Json());
}

} // namespace

class TestServiceCharge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so what it sets up is shared by all tests of the class.
    void initTestCase() { setUpDesk(); }

    void decodesChargeableServices_data();
    void decodesChargeableServices();

    void chargeOnTheWire_data();
    void chargeOnTheWire();
    void replyIsShown_data();
    void replyIsShown();
    void onePressSendsOnce();
    void missingInputsStopTheSend();

    void aFailedChainStepStopsIt_data();
    void aFailedChainStepStopsIt();
};

void TestServiceCharge::decodesChargeableServices_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("decoded"); // the records written back; "fails" when it fails

    // The ids run 2, 1, so a decoder that sorted the list would fail here. The comparison is on
    // text, so service_id must also be written before name.
    QTest::newRow("in order") << QByteArray(R"([{"service_id":2,"name":"Spa"},{"service_id":1,"name":"Laundry"}])")
                              << R"([{"service_id":2,"name":"Spa"},{"service_id":1,"name":"Laundry"}])";
    // An absent key and an explicit null decode alike, and toJson writes both back as null instead
    // of leaving the key out.
    QTest::newRow("missing and null are null") << QByteArray(R"([{"name":null},{"service_id":3}])")
                                               << R"([{"service_id":null,"name":null},{"service_id":3,"name":null}])";
    // Decoding is strict about types: a value that could be converted, such as "3", is refused,
    // and one bad record fails the whole list.
    QTest::newRow("an id as text fails") << QByteArray(R"([{"service_id":"3","name":"Spa"}])") << "fails";
    // JSON 3.0 parses as a floating-point number, so it is refused although its value is whole.
    QTest::newRow("an id with a fraction fails") << QByteArray(R"([{"service_id":3.0,"name":"Spa"}])") << "fails";
    QTest::newRow("a name as number fails") << QByteArray(R"([{"service_id":3,"name":7}])") << "fails";
    QTest::newRow("not an array fails") << QByteArray(R"({"service_id":3,"name":"Spa"})") << "fails";
}

void TestServiceCharge::decodesChargeableServices()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, decoded);
    const auto list = servicechargetype::servicesChargetypeFromJson(reply);
    // A row that expects failure ends here, since there is no list to write back.
    if (decoded == QStringLiteral("fails")) {
        QVERIFY(!list);
        return;
    }
    QVERIFY(list);
    // Starting from an array makes an empty list dump as [] and not as null.
    Json written = Json::array();
    for (const auto &service : *list)
        written.push_back(service.toJson());
    QCOMPARE(QString::fromStdString(written.dump()), decoded);
}

void TestServiceCharge::chargeOnTheWire_data()
{
    QTest::addColumn<QStringList>("picks"); // "Label=choice"
    QTest::addColumn<QString>("expected");

    // Inputs without a choice are sent as null; their keys are never dropped from the body.
    QTest::newRow("nothing chosen") << QStringList {}
        << R"({"room_number":"103","service_id":null,"charge":"250.50","paid":"200","payment_method":null,"mfs_payment_type":null,"bank":null})";
    // "#1": the second row of that name.
    QTest::newRow("services named alike: the first picked")
        << QStringList {"Services=Laundry", "Payment Method=Cash"}
        << R"({"room_number":"103","service_id":"11","charge":"250.50","paid":"200","payment_method":"Cash","mfs_payment_type":null,"bank":null})";
    // Both rows read "Laundry", so the text alone cannot tell them apart. The second one must send
    // 14, which shows that the id follows the picked row and not the first matching name. Ids
    // arrive as numbers but leave as text.
    QTest::newRow("services named alike: the second picked")
        << QStringList {"Services=Laundry#1", "Payment Method=Cash"}
        << R"({"room_number":"103","service_id":"14","charge":"250.50","paid":"200","payment_method":"Cash","mfs_payment_type":null,"bank":null})";
    // Changing the method does not clear the earlier bank. City Bank#1 is the second bank, id 9,
    // and stays in "bank" while bKash puts 5 in "mfs_payment_type".
    QTest::newRow("a bank, then mobile money, sends both")
        << QStringList {"Services=Spa", "Payment Method=Bank", "bank List=City Bank#1",
               "Payment Method=MFS", "Payment Type=bKash"}
        << R"({"room_number":"103","service_id":"12","charge":"250.50","paid":"200","payment_method":"MFS","mfs_payment_type":"5","bank":"9"})";
    // Listed as "null", it still names its own service.
    QTest::newRow("a service without a name names its own")
        << QStringList {"Services=null"}
        << R"({"room_number":"103","service_id":"15","charge":"250.50","paid":"200","payment_method":null,"mfs_payment_type":null,"bank":null})";
}

void TestServiceCharge::chargeOnTheWire()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, expected);
    DeskKit kit;
    serveCharges(*kit.service);
    ServiceChargePage page;
    waitForForm(*kit.service, &page);
    // All four services appear in reply order: equal names are not merged, and the null name shows
    // as the text "null".
    QTRY_COMPARE(menuItems(page.servicesField()), (QStringList {"Laundry", "Spa", "Laundry", "null"}));
    fillRequired(&page);
    // Picks are applied in the listed order, which matters where a later method follows an earlier
    // one.
    for (const QString &step : picks) {
        // Only the first "=" separates label from choice; the choice is everything after it,
        // including a "#1" suffix.
        const QString label = step.section(QLatin1Char('='), 0, 0);
        QVERIFY2(
            pickRow(choice(&page, label), step.section(QLatin1Char('='), 1)), qPrintable(step));
    }
    page.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", chargePath, 1));
    const RecordedRequest post = kit.service->requests("POST", chargePath).first();
    QCOMPARE(ownHeaders(post), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(post.header("content-type"), QByteArray("application/json"));
    // The expected text is parsed and dumped again so that both sides have the same spacing. Types
    // still count: "250.50" as text does not equal the number 250.5.
    QCOMPARE(QString::fromStdString(sentCharge(*kit.service).dump()),
        QString::fromStdString(Json::parse(expected.toStdString()).dump()));
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Service Charge Added Successfully"});
    // The form keeps its values.
    QCOMPARE(text(&page, "Room Number")->text(), QStringLiteral("103"));
}

void TestServiceCharge::replyIsShown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");

    // When the reply has a text message, that alone is shown and the errors object is ignored.
    QTest::newRow("refused with a message")
        << 422 << QByteArray(R"({"message":"Room not found","errors":{"room_number":["x"]}})")
        << QStringList {"plain: Room not found"};
    // A null message does not count as text, so the errors object is shown instead, written
    // without quotes.
    QTest::newRow("refused without a text message")
        << 422 << QByteArray(R"({"message":null,"errors":{"room_number":["The room number is invalid."]}})")
        << QStringList {"plain: {room_number: [The room number is invalid.]}"};
    // The body is not JSON, so the shown text depends on the status code alone.
    QTest::newRow("refused with nothing readable")
        << 500 << QByteArray("oops") << QStringList {"plain: " + crud::refusedText(500)};
}

void TestServiceCharge::replyIsShown()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    DeskKit kit;
    serveCharges(*kit.service);
    // Takes the place of the successful reply set by serveCharges, so it must come after that
    // call.
    kit.service->reply("POST", chargePath, status, reply);
    ServiceChargePage page;
    waitForForm(*kit.service, &page);
    fillRequired(&page);
    page.saveButton()->button()->click();
    QTRY_COMPARE(notificationTexts(), shown);
    // A refusal must also end the saving state, or the staff could not press save again.
    QTRY_VERIFY(!page.isSaving());
}

void TestServiceCharge::onePressSendsOnce()
{
    DeskKit kit;
    serveCharges(*kit.service);
    ReplyOptions held;
    // The reply is kept back until release(), which keeps the first save in progress while the
    // further attempts are made.
    held.held = true;
    kit.service->reply("POST", chargePath, 200, QByteArray(R"({"message":"ok"})"), held);
    ServiceChargePage page;
    waitForForm(*kit.service, &page);
    fillRequired(&page);
    page.saveButton()->button()->click();
    QVERIFY(page.saveButton()->isBusy());
    // Two more attempts during the save, one through the button and one by calling the page's
    // method directly. The second shows that the guard does not rest on the button alone.
    page.saveButton()->button()->click();
    page.validationchack();
    QVERIFY(kit.service->waitForRequests("POST", chargePath, 1));
    // Gives a wrongly sent second request time to arrive before the count is checked.
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", chargePath).size(), 1);
    QCOMPARE(kit.service->release("POST", chargePath), 1);
    QTRY_VERIFY(!page.isSaving());

    // Without any reply the spinner ends too, and the staff are told the outcome is unknown.
    Notifications::clearHistory();
    // The reply is now dropped, so this save ends without any answer.
    kit.service->drop("POST", chargePath);
    page.saveButton()->button()->click();
    // The count covers the whole test: one request from the first save and one from this.
    QVERIFY(kit.service->waitForRequests("POST", chargePath, 2));
    QTRY_VERIFY(!page.isSaving());
    // Checked without waiting, so the notice must already be there when isSaving() turns false.
    QCOMPARE(notificationTexts(), QStringList {"plain: " + crud::noReplyText()});
}

void TestServiceCharge::missingInputsStopTheSend()
{
    DeskKit kit;
    serveCharges(*kit.service);
    ServiceChargePage page;
    waitForForm(*kit.service, &page);
    // Only the charge is typed, so the other two inputs must each report their own error in the
    // same press.
    type(text(&page, "Charge Amount"), "250");
    page.saveButton()->button()->click();
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", chargePath).size(), 0);
    QCOMPARE(text(&page, "Room Number")->errorText(), std::optional<QString>("Enter Your Room Number"));
    QCOMPARE(text(&page, "Paid Amount")->errorText(), std::optional<QString>("Enter Your paid amount"));
    QVERIFY(!text(&page, "Charge Amount")->isInvalid());
}

void TestServiceCharge::aFailedChainStepStopsIt_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("noReply");
    // The paths that must have been requested, including the one that fails; the others must never
    // be asked for.
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("services refused") << servicesPath << false << QStringList {servicesPath};
    QTest::newRow("services without a reply") << servicesPath << true << QStringList {servicesPath};
    QTest::newRow("banks refused") << banksPath << false << QStringList {servicesPath, banksPath};
}

void TestServiceCharge::aFailedChainStepStopsIt()
{
    QFETCH(QString, failing);
    QFETCH(bool, noReply);
    QFETCH(QStringList, loaded);
    DeskKit kit;
    serveCharges(*kit.service);
    // The failure has to be set up before the page exists, because the page starts loading when it
    // is constructed.
    if (noReply)
        kit.service->drop("GET", failing);
    else
        kit.service->reply("GET", failing, 500, R"({"message":"Server Error"})");
    ServiceChargePage page;
    QVERIFY(page.isLoading());
    QVERIFY(kit.service->waitForRequests("GET", failing, 1));
    QTRY_VERIFY(!page.isLoading());
    // Leaves time for a request that should not come, so that the empty lists checked next mean
    // something.
    settle(*kit.service);
    for (const QString &path : {servicesPath, banksPath, mobileBanksPath})
        QCOMPARE(kit.service->requests("GET", path).isEmpty(), !loaded.contains(path));
    QCOMPARE(ownHeaders(kit.service->requests("GET", servicesPath).first()),
        (QStringList {"content-type", "accept", "authorization"}));
    // Banks are requested only after the services arrived, so a banks path in the list means the
    // services menu is filled.
    const bool servicesLoaded = loaded.contains(banksPath);
    QCOMPARE(menuItems(page.servicesField()).isEmpty(), !servicesLoaded);
    // No row gets past the banks step, so both payment menus are empty in all of them. Each method
    // is picked first to bring up the menu that belongs to it.
    QVERIFY(pick(choice(&page, "Payment Method"), "Bank"));
    QCOMPARE(menuItems(choice(&page, "bank List")), QStringList());
    QVERIFY(pick(choice(&page, "Payment Method"), "MFS"));
    QCOMPARE(menuItems(choice(&page, "Payment Type")), QStringList());
}

// The tests build widgets, so they need the application object this macro creates.
QTEST_MAIN(TestServiceCharge)
#include "tst_servicecharge.moc"
