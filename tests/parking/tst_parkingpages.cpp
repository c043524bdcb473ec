// The car park's pages against the test service: the look-up chain, the new parking and parking
// update forms, the parking list, the rate list and forms, the vehicle category page and its
// dialogs, and what each operation sends and shows.
#include "core/registry.h"
#include "parking/allchargepage.h"
#include "parking/allparkingpage.h"
#include "parking/chargeformpage.h"
#include "parking/chargeprovider.h"
#include "parking/editparkingpage.h"
#include "parking/newparkingpage.h"
#include "parking/parkingchoices.h"
#include "parking/parkingmanagement.h"
#include "parking/parkingprovider.h"
#include "parking/vehiclecategorypage.h"
#include "parking/vehiclecategoryprovider.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/framebase.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace pagekit;

namespace {

// init() hands this token to the Kit, and operations() then expects the header "Bearer " followed
// by the same text on the request. Both sides read this one constant, so it can be changed here
// alone.
const QString token = QStringLiteral("tok-park-7a2e");

// Two rooms numbered "101", and a category without a name.
const QByteArray info = R"({"categories":[{"id":1,"name":"Car"},{"id":2,"name":"Bike"},)"
                        R"({"id":3,"name":null}],"rooms":[{"id":11,"number":"101"},)"
                        R"({"id":12,"number":"102"},{"id":13,"number":"101"}],"banks":[],)"
                        R"("mobileBanks":[]})";
// The ids matter as much as the names: a form that shows "Hourly" has to send charge_id=21, and
// "daily" charge_id=22. The lower-case "daily" is kept as stored, and the menus are expected to
// show it unchanged.
const QByteArray chargeTypes = R"([{"id":21,"type":"Hourly"},{"id":22,"type":"daily"}])";
// The order counts. Picking the method "Bank" on a cash parking preselects the first entry, so
// updatePayment() expects bank=2 there and bank=3 once the second bank is picked by hand.
const QByteArray banks = R"([{"id":2,"name":"City"},{"id":3,"name":"BRAC"}])";
// A single account with id 7. That id is expected in mfs_payment_type, while the field called
// "MFS" stays empty in the same request.
const QByteArray mobileBanks = R"([{"id":7,"name":"bKash"}])";

// Builds one parking as the list endpoint would send it. `number`, `method`, `out` and `roomId` go
// in as raw JSON, so the caller writes the quotes itself or passes null; `category`, `type` and
// `status` are quoted by the template and must come bare.
QByteArray parkingRow(int id, const char *category, const char *type, const char *number,
    const char *method, const char *status, const char *out, const char *roomId = "null")
{
    // Successive arg() calls fill the lowest placeholder still open, so the order of the calls
    // follows %1 to %8 and not the order of the parameters: `category` comes second in the
    // signature but fills %7. Moving a call would put values under the wrong keys. %1 occurs
    // twice, so id 5 also gives the ticket "T-5".
    return QStringLiteral(R"({"id":%1,"hotel_id":"1","ticket":"T-%1","vehicle":"Axio",)"
                          R"("registration_number":"GA-11","in_time":"9:15 AM","out_time":%5,)"
                          R"("room_id":%8,"remark":"Guest","method":%4,"charge":"50",)"
                          R"("paid":"40","status":"%6","number":%3,"type":"%2","name":"%7"})")
        .arg(id)
        .arg(QString::fromLatin1(type))
        .arg(QString::fromLatin1(number))
        .arg(QString::fromLatin1(method))
        .arg(QString::fromLatin1(out))
        .arg(QString::fromLatin1(status))
        .arg(QString::fromLatin1(category))
        .arg(QString::fromLatin1(roomId))
        .toUtf8();
}

// 5: in, by cash, room 102, no out time; 6: out, no room; 7: by bank, room "101" (two rooms of
// that number; its own is the second, 13); 8: by mobile money; 9: a method the form does not
// offer.
const QByteArray parkings = "[" + parkingRow(5, "Car", "Hourly", R"("102")", R"("Cash")", "1", "null")
    + "," + parkingRow(6, "Bike", "daily", "null", R"("Cash")", "2", R"("6:40 PM")") + ","
    + parkingRow(7, "Car", "Hourly", R"("101")", R"("Bank")", "1", "null", "13") + ","
    + parkingRow(8, "Car", "Hourly", R"("102")", R"("MFS")", "1", "null") + ","
    + parkingRow(9, "Car", "Hourly", R"("102")", R"("Cheque")", "1", "null") + "]";

// Categories 2 and 4 share the name "Bike", so a form that looked the id up by name could not tell
// them apart. The rate form tests pick "Bike" and expect category=2, then "Bike#1" and expect
// category=4. Category 9, which one of the rates names, is left out on purpose of that rate's
// update test.
const QByteArray categories = R"([{"id":1,"name":"Car"},{"id":2,"name":"Bike"},)"
                              R"({"id":4,"name":"Bike"}])";
// A stored "Weekly"; a rate whose category is gone and that has no charge.
const QByteArray rates
    = R"([{"id":31,"hotel_id":1,"category":1,"type":"Hourly","charge":50,"name":"Car"},)"
      R"({"id":32,"hotel_id":1,"category":2,"type":"Weekly","charge":2000,"name":"Car"},)"
      R"({"id":33,"hotel_id":1,"category":9,"type":"daily","charge":null,"name":"Gone"}])";

// Turns a recorded request into "name=value" strings in the order in which the parts were sent.
// Comparing the whole list therefore checks the order and the number of the fields as well as
// their values, and an extra field fails the comparison.
QStringList textFields(const RecordedRequest &r)
{
    QStringList out;
    // An empty part is kept as "name=", for example "room_id=", so a field sent empty differs from
    // a field left out.
    for (const auto &part : r.parts)
        out.append(QString::fromUtf8(part.name) + QLatin1Char('=') + part.text());
    return out;
}

// The value of field `name` in a request, or "<none>".
QString sentValue(const RecordedRequest &r, const QString &name)
{
    // The first part of that name wins; a field sent twice would go unnoticed here, whereas
    // textFields() would list both.
    for (const auto &part : r.parts) {
        if (QString::fromUtf8(part.name) == name)
            return part.text();
    }
    return QStringLiteral("<none>");
}

// Gives the last dialog in the list of open ones, or null when none is open. Callers check the
// pointer with QVERIFY before using it.
FormDialog *openDialog()
{
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// Decodes the parkings with the program's own decoder, so a form under test is opened with the
// same record the list page would hand it. An id that is not in the data gives a
// default-constructed record, not a failure.
allparking::Allparking rowOf(int id)
{
    // The result is kept in a named variable because the loop runs over what it holds.
    // Dereferencing the temporary directly in the range-for would leave the loop reading a
    // destroyed list.
    const auto rows = allparking::allparkingFromJson(parkings);
    for (const allparking::Allparking &row : *rows) {
        if (row.id == id)
            return row;
    }
    return {};
}

// Takes a position in `rates`, not an id: 0 is rate 31, 1 is rate 32 and 2 is rate 33. The rate is
// returned by value, so it outlives the decoded list.
allcharge::AllCharge rateOf(int index)
{
    return allcharge::allChargeFromJson(rates)->at(index);
}

// A window that lays `page` out as the work frame does: under the title bar, beside the menu.
std::unique_ptr<QWidget> workWindow(QWidget *page, const QSize &size)
{
    // The window becomes the owner of `page`, since the layout gives the widgets it places to the
    // window. A caller must pass a page made with new and must not delete it; letting go of the
    // returned window destroys it.
    auto window = std::make_unique<QWidget>();
    auto *row = new QHBoxLayout(window.get());
    row->setContentsMargins(0, FrameBase::titleBarHeight, 0, 0);
    row->setSpacing(0);
    auto *menu = new QWidget;
    menu->setFixedWidth(300); // the work frame's menu
    row->addWidget(menu);
    // The page alone has a stretch factor and takes the width the menu leaves: in a window 1083
    // wide that is 1083 - 300 = 783.
    row->addWidget(page, 1);
    window->resize(size);
    window->show();
    // Notices are hosted by this window from here on, so a test can look for them among its
    // children and measure them in its coordinates.
    Notifications::setHost(window.get());
    return window;
}

// Options for a reply that the service keeps back until the test calls release() for the same
// method and path. A test can so look at a page while its request is out, without depending on
// timing.
ReplyOptions held()
{
    ReplyOptions o;
    o.held = true;
    return o;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for a data-driven one
// around each of its rows. A row therefore starts with a new Kit and a new service, with no
// recorded requests from the row before. The slots ending in _data supply the rows for the test of
// the same name.
class TestParkingPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(). The set-up done here is shared by the tests, whereas the
    // Kit is made anew for each row.
    void initTestCase()
    {
        setUpProgram();
        initParking();
    }
    // Gives every read the pages make a good answer, so a test states only what differs. Tests
    // call reply() again for the same method and path and count on the later answer taking the
    // place of the one set here; such a call has to come before the page asks.
    void init()
    {
        kit_ = std::make_unique<Kit>(token);
        service()->reply("GET", "/api/parking-info", 200, info);
        service()->reply("GET", "/api/parking-charge-type", 200, chargeTypes);
        service()->reply("GET", "/api/banks", 200, banks);
        service()->reply("GET", "/api/mobile-banks", 200, mobileBanks);
        service()->reply("GET", "/api/parkings", 200, parkings);
        // Statuses of the single records, which the update form loads for itself. Parking 9 is "2"
        // here but "1" in the list, so the expected status=2 in updatePayment() can come only from
        // the loaded record and not from the row the form was opened with.
        const std::pair<int, const char *> statuses[] {{5, "1"}, {6, "2"}, {7, "1"}, {8, "1"},
            {9, "2"}};
        for (const auto &[id, status] : statuses)
            service()->reply("GET", "/api/parkings/" + QString::number(id), 200,
                QStringLiteral(R"({"parking":{"id":%1,"status":"%2"},"charges":[]})")
                    .arg(id)
                    .arg(QString::fromLatin1(status))
                    .toUtf8());
        service()->reply("GET", "/api/vehicle-categories", 200, categories);
        service()->reply("GET", "/api/charges", 200, rates);
    }
    // Runs after a failed test too, so the service does not stay behind for the next row. Nothing
    // may use service() after this until init() has run again.
    void cleanup() { kit_.reset(); }

    void operations_data();
    void operations();

    void chainStepsFollowEachOther();
    void chainEndsAtFailedStep_data();
    void chainEndsAtFailedStep();

    void newParking_data();
    void newParking();
    void updateSendsFifteenFields();
    void updatePayment_data();
    void updatePayment();
    void updateChoices_data();
    void updateChoices();
    void roomOfItsOwn_data();
    void roomOfItsOwn();
    void aRefusedSaveShowsTheMarkedRoom();
    void outTimeComesFromThePicker();
    void updateOfAnotherParkingIsUnavailable_data();
    void updateOfAnotherParkingIsUnavailable();
    void updateFormStandsInATealBox();
    void updateNoticeKeepsOffSave_data();
    void updateNoticeKeepsOffSave();

    void parkingList();
    void deleteClosesAtOnce_data();
    void deleteClosesAtOnce();
    void rateListDeleteWaitsThenReloads();
    void newRate_data();
    void newRate();
    void untouchedRateUpdate_data();
    void untouchedRateUpdate();

    void pressWhileSendingSendsNothing_data();
    void pressWhileSendingSendsNothing();

    void vehicleCategoryPage();
    void renameShowsErrorsAndTableStays();
    void newCategoryDialogStaysOpen();

    void menuNamesOpenPages_data();
    void menuNamesOpenPages();

private:
    // Takes ownership of a new form and waits for it to finish loading. If it is still loading
    // when the wait runs out, the form is destroyed and null is returned, so callers check the
    // result with QVERIFY first. A form that ended up unavailable also counts as loaded and is
    // returned.
    template <class Page> std::unique_ptr<Page> openForm(Page *page)
    {
        // Owned before the wait starts, so the page is freed on the timeout path as well.
        std::unique_ptr<Page> owned(page);
        if (!QTest::qWaitFor([&] { return !owned->isLoading(); }))
            owned.reset();
        return owned;
    }
    // Returns the Kit's own pointer by reference, so the ownership stays with the Kit. It may be
    // called only between init() and cleanup(), while kit_ is set.
    std::unique_ptr<TestService> &service() { return kit_->service; }

    std::unique_ptr<Kit> kit_;
};

// ---- What each operation sends and shows ---------------------------------------------------

void TestParkingPages::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("console"); // what of a refusal goes there: "body", "reason", ""
    QTest::addColumn<bool>("notifies"); // after a readable reply
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    // The room is left empty in this operation, and room_id is still expected in the request, as
    // an empty field between the registration number and the remark.
    const QStringList parkingFields {"category_id=1", "charge_id=21", "vehicle=Axio",
        "registration_number=GA-11", "room_id=", "remark=Guest"};
    // One entry for each operation: what it must send, and how it treats a refusal. `console` says
    // whether the reply's body, its reason phrase or neither is logged, and `notifies` whether the
    // holder announces a change. Here "newvehiclecategory" is the one that announces nothing.
    const struct {
        const char *name;
        QByteArray method;
        const char *path;
        QStringList fields;
        const char *console;
        bool notifies;
    } operations[] = {
        {"newparking", "POST", "/api/parkings", parkingFields, "body", true},
        {"deleteparking", "DELETE", "/api/parkings/5", {}, "body", true},
        {"newcharge", "POST", "/api/charges", {"category=2", "type=daily", "charge=150"}, "",
            true},
        {"updatecharge", "POST", "/api/charges/31",
            {"category=2", "type=daily", "charge=150", "_method=put"}, "", true},
        {"deletecharge", "DELETE", "/api/charges/31", {}, "", true},
        {"newvehiclecategory", "POST", "/api/vehicle-categories", {"name=Van"}, "body", false},
        {"updatevehiclecategory", "POST", "/api/vehicle-categories/2",
            {"name=Van", "_method=put"}, "reason", true},
        {"deletevehiclecategory", "DELETE", "/api/vehicle-categories/2", {}, "body", true},
    };
    // The replies that each operation meets. An empty `shown` stands for the text about an
    // unreadable reply, which depends on whether the operation saves or deletes and is therefore
    // filled in by the loop below.
    const struct {
        const char *name;
        int status;
        QByteArray body;
        QStringList shown;
    } replies[] = {
        {"200", 200, R"({"message":"Saved","errors":"unused"})", {"floating: Saved"}},
        {"422 errors text", 422, R"({"message":"The given data was invalid.","errors":"Taken"})",
            {"floating: Taken"}},
        {"422 errors object", 422, R"({"errors":{"name":["The name field is required."]}})",
            {"floating: {name: [The name field is required.]}"}},
        // Whether a success that names no outcome was carried out is not known.
        {"200 without message", 200, R"({"status":1})", {}},
        // A refusal without words is told with its status.
        {"not JSON", 500, "<html>Server Error</html>", {"floating: " + crud::refusedText(500)}},
    };
    // Crosses the two tables: 8 operations with 5 replies give 40 rows, named like "newcharge,
    // 200". An operation or a reply added above is tested in combination with the other table
    // without further code.
    for (const auto &op : operations) {
        // Only the DELETE operations count as deletes; creating and updating share the wording for
        // a save, since both go out as POST.
        const crud::Act act = op.method == "DELETE" ? crud::Act::Delete : crud::Act::Save;
        for (const auto &reply : replies) {
            const QStringList shown = reply.shown.isEmpty()
                ? QStringList {"floating: " + crud::unreadableReplyText(act)}
                : reply.shown;
            QTest::addRow("%s, %s", op.name, reply.name)
                << QString::fromLatin1(op.name) << op.method << QString::fromLatin1(op.path)
                << op.fields << QString::fromLatin1(op.console) << op.notifies << reply.status
                << reply.body << shown;
        }
    }
}

// Runs one operation directly on its provider, without a form, and checks both sides of it: the
// single request that went out, and what the reply led to in notices, console lines and change
// signals. The page handed over is a bare widget, so none of the outcome can come from a page's
// own code.
void TestParkingPages::operations()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QString, console);
    QFETCH(bool, notifies);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    // The answer has to be in place before the operation starts, because the request goes out
    // during the call further down.
    service()->reply(method, path, status, body);
    QWidget page;
    auto *parking = Registry::instance().get<ParkingProvider>();
    auto *charges = Registry::instance().get<ChargeProvider>();
    auto *vehicles = Registry::instance().get<VehicleCategoryProvider>();
    int notified = 0;
    for (ChangeNotifier *holder : {static_cast<ChangeNotifier *>(parking),
             static_cast<ChangeNotifier *>(charges), static_cast<ChangeNotifier *>(vehicles)})
        connect(holder, &ChangeNotifier::changed, this, [&notified] { ++notified; });

    // The callback marks the end of the operation and ignores the outcome it is given. The checks
    // wait for it, so they look at the notices and signals after the reply has been dealt with and
    // not while it is still on its way.
    bool done = false;
    const auto finished = [&done](crud::Outcome) { done = true; };
    // The providers take their arguments in different orders, for example the page first for
    // "newparking" but fourth for "newcharge", so each operation is written out. The last branch
    // serves "deletevehiclecategory" and would also catch a misspelt name in the table.
    if (operation == "newparking")
        parking->newparking(&page, {"1", "21", "Axio", "GA-11", "", "Guest"}, finished);
    else if (operation == "deleteparking")
        parking->deleteparking("5", &page, finished);
    else if (operation == "newcharge")
        charges->newcharge("2", "daily", "150", &page, finished);
    else if (operation == "updatecharge")
        charges->updatecharge("2", "daily", "150", &page, "31", finished);
    else if (operation == "deletecharge")
        charges->deletecharge("31", &page, finished);
    else if (operation == "newvehiclecategory")
        vehicles->newvehiclecategory("Van", &page, finished);
    else if (operation == "updatevehiclecategory")
        vehicles->updatevehiclecategory("Van", "2", &page, finished);
    else
        vehicles->deletevehiclecategory("2", &page, finished);
    QTRY_VERIFY(done);

    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &r = sent.first();
    // Three headers are expected for a POST and two for a DELETE, which has no body and so no
    // content type. The list is built with three entries, and mid(1) drops the first for a DELETE:
    // {"accept", "accept", "authorization"} becomes {"accept", "authorization"}. For a POST mid(0)
    // keeps it whole.
    QCOMPARE(ownHeaders(r), (QStringList {method == "DELETE" ? "accept" : "content-type", "accept",
                                "authorization"})
                                .mid(method == "DELETE" ? 1 : 0));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(textFields(r), fields);
    QCOMPARE(notificationTexts(), shown);
    // Not JSON, or a success without its message, cannot be read.
    const bool readable = !body.startsWith('<') && (status != 200 || body.contains("message"));
    // Console lines are checked for refusals that could be read. The 422 with only "errors" counts
    // as readable, because the message is asked for in a 200 alone; the HTML reply is excluded by
    // its leading "<".
    if (status != 200 && readable) {
        // Both comparisons run for each such refusal, so they also prove absence: an operation
        // marked "body" must not log the reason phrase, and the rate operations, marked "", must
        // log neither.
        QCOMPARE(consoleHas(QString::fromLatin1(http::reasonPhrase(status))), console == "reason");
        QCOMPARE(consoleHas(QString::fromUtf8(body)), console == "body");
    }
    // A reply that cannot be read notifies nobody; no operation loads a list again.
    QCOMPARE(notified, notifies && readable ? 1 : 0);
    // Counts the requests of any path, so a provider that fetched its list again after the reply
    // would fail here with 2.
    QCOMPARE(service()->requestCount(), 1);
}

// ---- The look-up chain ----------------------------------------------------------------------

void TestParkingPages::chainStepsFollowEachOther()
{
    // The order of this list is the order the chain must keep; the loop below uses the index as
    // the position in the chain.
    const QStringList steps {"/api/parking-info", "/api/parking-charge-type", "/api/banks",
        "/api/mobile-banks"};
    // Replaces the ready answers from init() with the same bodies held back. Without that the
    // chain could run through before the test had looked at a single step.
    for (const QString &step : steps)
        service()->reply("GET", step, 200,
            step == steps[0]       ? info
                : step == steps[1] ? chargeTypes
                : step == steps[2] ? banks
                                   : mobileBanks,
            held());
    auto *holder = Registry::instance().get<ParkingProvider>();
    NewParkingPage page;
    // Building the page is enough to start the chain, so it must report that it is loading before
    // the event loop has run.
    QVERIFY(page.isLoading());
    for (int i = 0; i < steps.size(); ++i) {
        // At step i the test waits for the request, lets the traffic settle and only then checks
        // that the later steps were not asked. Settling first matters: a step sent too early would
        // otherwise arrive after the check. For the last step there is nothing later to check.
        QVERIFY(service()->waitForRequests("GET", steps[i], 1));
        settle(*service());
        // Nothing further is asked before this step has been answered.
        for (int later = i + 1; later < steps.size(); ++later)
            QCOMPARE(service()->requests("GET", steps[later]).size(), 0);
        // Still busy and loading at each step, up to and including the last one, whose answer has
        // not been given yet. A page that showed its form after the charge types would fail at the
        // third step.
        QVERIFY(holder->isBusy());
        QVERIFY(page.isLoading());
        QCOMPARE(service()->release("GET", steps[i]), 1);
    }
    // The page and the holder are waited for separately, since nothing here promises that both
    // change in the same turn of the event loop.
    QTRY_VERIFY(!page.isLoading());
    QTRY_VERIFY(!holder->isBusy());
    // The charge types are always those of category 3.
    QCOMPARE(service()->requests("GET", steps[1]).first().rawQuery, "category=3");
    // Both rooms numbered "101" keep their own entry, in the order of the record. Merging equal
    // numbers would make room 13 impossible to pick.
    QCOMPARE(menuItems(page.choices()->room()), (QStringList {"101", "102", "101"}));
    QCOMPARE(menuItems(page.choices()->category()), (QStringList {"Car", "Bike", "null"}));
    QCOMPARE(menuItems(page.choices()->type()), (QStringList {"Hourly", "daily"}));
    QCOMPARE(holder->banks().size(), 2);
    QCOMPARE(holder->mobileBanks().size(), 1);
}

void TestParkingPages::chainEndsAtFailedStep_data()
{
    // Each row breaks one step. `asked` counts the steps up to and including the broken one, so a
    // failure at the banks, the third step, has 3: the mobile banks must not be asked.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("asked"); // how many steps were asked
    QTest::newRow("look-up record refused") << "/api/parking-info"
                                            << "refused" << 1;
    QTest::newRow("look-up record undecodable") << "/api/parking-info"
                                                << "undecodable" << 1;
    QTest::newRow("charge types refused") << "/api/parking-charge-type"
                                          << "refused" << 2;
    QTest::newRow("charge types not JSON") << "/api/parking-charge-type"
                                           << "not JSON" << 2;
    QTest::newRow("banks unanswered") << "/api/banks"
                                      << "no reply" << 3;
    QTest::newRow("mobile banks refused") << "/api/mobile-banks"
                                          << "refused" << 4;
}

void TestParkingPages::chainEndsAtFailedStep()
{
    QFETCH(QString, step);
    QFETCH(QString, failure);
    QFETCH(int, asked);

    // Four ways to fail: an error status, valid JSON that lacks the rooms and both bank lists, a
    // reply that is not JSON, and no reply at all. The last branch covers "no reply".
    if (failure == "refused")
        service()->reply("GET", step, 500, R"({"message":"Server Error"})");
    else if (failure == "undecodable")
        service()->reply("GET", step, 200, R"({"categories":[]})");
    else if (failure == "not JSON")
        service()->replyNotJson("GET", step);
    else
        service()->drop("GET", step);

    auto *holder = Registry::instance().get<ParkingProvider>();
    NewParkingPage page;
    // A failed step must end the loading state as well; a page that waited for the rest of the
    // chain would run into the timeout here.
    QTRY_VERIFY(!page.isLoading());
    QTRY_VERIFY(!holder->isBusy());
    // Lets a wrongly sent later request arrive before the requests are counted.
    settle(*service());
    const QStringList steps {"/api/parking-info", "/api/parking-charge-type", "/api/banks",
        "/api/mobile-banks"};
    // Checks both directions in one comparison. With asked = 2, steps 0 and 1 must have been
    // requested and steps 2 and 3 must not.
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(!service()->requests("GET", steps[i]).isEmpty(), i < asked);
    // A form without the look-up record or the charge types its drop-downs offer says so; the
    // payment lists are not this form's.
    QCOMPARE(
        page.isUnavailable(), step == "/api/parking-info" || step == "/api/parking-charge-type");
    // Failed look-ups raise no notice; the page's own unavailable state is what tells of them.
    QVERIFY(Notifications::history().isEmpty());
}

// ---- The new parking form -------------------------------------------------------------------

void TestParkingPages::newParking_data()
{
    // The expected fields and errors describe one press of the save button. Rows that expect
    // nothing sent name the one field that is marked, and the other two have to stay unmarked.
    QTest::addColumn<QStringList>("rooms"); // picked one after the other; "#1": the second row
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("chargeType");
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent
    QTest::addColumn<QStringList>("errors"); // under Room, Category, Type

    const QStringList none {"", "", ""};
    QTest::newRow("a room")
        << QStringList {"102"} << "Bike"
        << "daily"
        << QStringList {"category_id=2", "charge_id=22", "vehicle=Axio",
               "registration_number=GA-11", "room_id=12", "remark=Guest"}
        << none;
    QTest::newRow("no room sends an empty room")
        << QStringList {} << "Car"
        << "Hourly"
        << QStringList {"category_id=1", "charge_id=21", "vehicle=Axio",
               "registration_number=GA-11", "room_id=", "remark=Guest"}
        << none;
    QTest::newRow("two rooms of one number: the first picked")
        << QStringList {"101"} << "Car"
        << "Hourly"
        << QStringList {"category_id=1", "charge_id=21", "vehicle=Axio",
               "registration_number=GA-11", "room_id=11", "remark=Guest"}
        << none;
    QTest::newRow("two rooms of one number: the second picked")
        << QStringList {"101#1"} << "Car"
        << "Hourly"
        << QStringList {"category_id=1", "charge_id=21", "vehicle=Axio",
               "registration_number=GA-11", "room_id=13", "remark=Guest"}
        << none;
    // The second pick replaces the first: only room 12 is sent, and no trace of room 11 remains in
    // the request.
    QTest::newRow("a room, then another")
        << QStringList {"101", "102"} << "Car"
        << "Hourly"
        << QStringList {"category_id=1", "charge_id=21", "vehicle=Axio",
               "registration_number=GA-11", "room_id=12", "remark=Guest"}
        << none;
    // The room is optional, the category is not. No room is picked here either, yet only the
    // category is marked.
    QTest::newRow("no category") << QStringList {} << ""
                                 << "Hourly" << QStringList {}
                                 << QStringList {"", "Select Category", ""};
    // Listed as "null", it still names its own category.
    QTest::newRow("a category without a name")
        << QStringList {} << "null"
        << "Hourly"
        << QStringList {"category_id=3", "charge_id=21", "vehicle=Axio",
               "registration_number=GA-11", "room_id=", "remark=Guest"}
        << none;
    QTest::newRow("no type") << QStringList {"102"} << "Car"
                             << "" << QStringList {} << QStringList {"", "", "Select Type"};
}

// Fills the form from the row and presses once. The typed texts are the same for all rows, so the
// choices in the drop-downs alone decide whether the form sends.
void TestParkingPages::newParking()
{
    QFETCH(QStringList, rooms);
    QFETCH(QString, category);
    QFETCH(QString, chargeType);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, errors);

    auto page = openForm(new NewParkingPage);
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Parking");
    // pickRow() understands the "#1" suffix and so reaches the second of two equal entries;
    // pick(), used for the other fields, goes by the text alone.
    for (const QString &room : rooms)
        QVERIFY(pickRow(page->choices()->room(), room));
    if (!category.isEmpty())
        QVERIFY(pick(page->choices()->category(), category));
    if (!chargeType.isEmpty())
        QVERIFY(pick(page->choices()->type(), chargeType));
    type(page->vehicleField(), "Axio");
    type(page->registrationField(), "GA-11");
    type(page->remarkField(), "Guest");
    service()->reply("POST", "/api/parkings", 200, R"({"message":"Parking Created"})");
    press(page.get());
    // Settling, and not waiting for a request, suits both kinds of row: some expect one POST and
    // others none, and waiting for one that must not come would just run into the timeout.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/parkings");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
    } else {
        QCOMPARE(posts.size(), 1);
        QCOMPARE(textFields(posts.first()), sent);
        QTRY_COMPARE(notificationTexts(), QStringList {"floating: Parking Created"});
        // The form keeps its entries; another press creates another parking.
        QCOMPARE(page->vehicleField()->text(), "Axio");
        press(page.get());
        QVERIFY(service()->waitForRequests("POST", "/api/parkings", 2));
    }
    // Collected for rows that sent as well, so a form that saved but still marked a field would
    // fail. The order is room, category, type, as in the `errors` column, and a field without an
    // error counts as "".
    QStringList shownErrors;
    for (DropdownTextFrom *field :
        {page->choices()->room(), page->choices()->category(), page->choices()->type()})
        shownErrors.append(field->errorText().value_or(""));
    QCOMPARE(shownErrors, errors);
}

// ---- The parking update ---------------------------------------------------------------------

void TestParkingPages::updateSendsFifteenFields()
{
    // Parking 5 carries names and no ids: no room_id, and just "102", "Car" and "Hourly". The ids
    // expected further down, 12, 1 and 21, are those the look-up lists give for these names.
    auto page = openForm(new EditParkingPage(rowOf(5)));
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Parking");
    QCOMPARE(page->choices()->room()->currentChoice(), QStringLiteral("102"));
    QCOMPARE(page->choices()->category()->currentChoice(), QStringLiteral("Car"));
    QCOMPARE(page->choices()->type()->currentChoice(), QStringLiteral("Hourly"));
    QCOMPARE(page->textField("In Time")->text(), "9:15 AM");
    QVERIFY(page->textField("In Time")->lineEdit()->isReadOnly());
    QCOMPARE(page->statusField()->currentChoice(), QStringLiteral("In"));
    QCOMPARE(menuItems(page->statusField()), (QStringList {"In", "Out"}));
    QCOMPARE(menuItems(page->payment()->dropdown(PaymentInput::Method)),
        (QStringList {"Cash", "Bank", "MFS"}));

    service()->reply("POST", "/api/parkings/5", 200, R"({"message":"Parking Updated"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/parkings/5", 1));
    // The full list of fields in their order. Fields that do not apply are sent empty: out_time
    // for a car still in, and the three account fields for a cash payment. The closing _method=put
    // marks the POST as an update.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/parkings/5")),
        (QStringList {"category_id=1", "charge_id=21", "vehicle=Axio", "registration_number=GA-11",
            "room_id=12", "remark=Guest", "out_time=", "charge=50", "payment_method=Cash",
            "bank=", "MFS=", "mfs_payment_type=", "paid=40", "status=1", "_method=put"}));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Parking Updated"});
    settle(*service());
    // Saving does not fetch the parking list again. Settling just before makes sure that a late
    // request would have been counted.
    QCOMPARE(service()->requests("GET", "/api/parkings").size(), 0);
}

// The form stands in a box with a 1-pixel teal border and a margin of 5 around it; the form
// scrolls inside the border. The spinner stands alone while the page loads.
void TestParkingPages::updateFormStandsInATealBox()
{
    // The record is held back so that the page stays on its spinner until the first picture has
    // been taken.
    service()->reply(
        "GET", "/api/parkings/5", 200, R"({"parking":{"id":5,"status":"1"},"charges":[]})", held());
    // A plain pointer, because the window made on the next line owns the page.
    auto *page = new EditParkingPage(rowOf(5));
    const std::unique_ptr<QWidget> window = workWindow(page, QSize(1083, 600));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QColor teal(0x00, 0x80, 0x80);
    // The body is all under the title bar; the box stands 5 in from its edges.
    const QRect body(0, page->titleBar()->geometry().bottom() + 1, page->width(),
        page->height() - page->titleBar()->geometry().height());
    // For a body 783 wide the box is 783 - 10 = 773 wide. Body and box are both in the page's
    // coordinates, like the picture taken with grab(), so the points below can be used as pixel
    // positions directly.
    const QRect box = body.adjusted(5, 5, -5, -5);
    QCOMPARE(page->formBox(), box);
    // Each side's middle, its corners, and the pixels just outside and inside the line.
    struct Line {
        // `at` is a pixel on the line and `outward` a step of one pixel away from the box. Adding
        // it gives the pixel just outside and subtracting it the pixel just inside, which together
        // prove that the line is one pixel wide.
        QPoint at;
        QPoint outward;
    };
    // QRect's right() and bottom() name the last pixel that still belongs to the rectangle, so
    // these points lie on the border itself and not next to it. For the corners the step is
    // diagonal.
    const QList<Line> lines {{QPoint(box.left(), box.center().y()), QPoint(-1, 0)},
        {QPoint(box.right(), box.center().y()), QPoint(1, 0)},
        {QPoint(box.center().x(), box.top()), QPoint(0, -1)},
        {QPoint(box.center().x(), box.bottom()), QPoint(0, 1)}, {box.topLeft(), QPoint(-1, -1)},
        {box.bottomRight(), QPoint(1, 1)}};

    // While the record is missing, the border must not be drawn around the spinner, so none of the
    // points may be teal yet.
    QVERIFY(page->isLoading());
    QImage shot = page->grab().toImage();
    for (const Line &line : lines)
        QVERIFY(shot.pixelColor(line.at) != teal);

    QVERIFY(service()->waitForRequests("GET", "/api/parkings/5", 1));
    QCOMPARE(service()->release("GET", "/api/parkings/5"), 1);
    QTRY_VERIFY(page->showsForm());
    // A fresh picture is needed: the first one is a copy and still shows the spinner.
    shot = page->grab().toImage();
    for (const Line &line : lines) {
        QCOMPARE(shot.pixelColor(line.at), teal);
        QVERIFY(shot.pixelColor(line.at + line.outward) != teal);
        QVERIFY(shot.pixelColor(line.at - line.outward) != teal);
    }
    // The form scrolls inside the border, never over it.
    QWidget *viewport = page->form()->parentWidget();
    // The viewport is moved into the page's coordinates and must lie within the box less its
    // one-pixel border. Since the form is clipped by the viewport, it cannot paint over the line
    // at any scroll position.
    QVERIFY(box.adjusted(1, 1, -1, -1)
                .contains(QRect(viewport->mapTo(page, QPoint()), viewport->size())));
}

void TestParkingPages::updateNoticeKeepsOffSave_data()
{
    QTest::addColumn<QSize>("windowSize");
    // The heights are what differ in effect: the form has to be longer than the window in each of
    // these sizes, which the test checks before it scrolls.
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1600x900") << QSize(1600, 900);
    QTest::newRow("1083x600") << QSize(1083, 600);
}

// The outcome of a save stands on one line, and never over "Save": at the end of the form, where
// "Save" stands at the bottom of the window like the notice, the notice stands above it, and
// follows it when the form is scrolled there while the notice shows.
void TestParkingPages::updateNoticeKeepsOffSave()
{
    QFETCH(QSize, windowSize);
    auto *page = new EditParkingPage(rowOf(5));
    const std::unique_ptr<QWidget> window = workWindow(page, windowSize);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(page->showsForm());
    // A scroll area's widget sits in the viewport, and the viewport in the scroll area, hence two
    // steps up from the form. The cast gives null if the page is ever built differently, and the
    // check below stops the test there.
    auto *scroll = qobject_cast<QScrollArea *>(page->form()->parentWidget()->parentWidget());
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0); // the form is longer than the window
    // Gives a widget's rectangle in the window's coordinates. The notice and the button have
    // different parents, so their own geometries could not be compared.
    const auto rectIn
        = [&](QWidget *w) { return QRect(w->mapTo(window.get(), QPoint()), w->size()); };
    // True when exactly one notice is visible, lies wholly inside the window and does not touch
    // the save button. It returns false instead of failing, so QTRY_VERIFY can ask again while the
    // notice appears or moves.
    const auto noticeKeepsOff = [&] {
        const QList<QWidget *> notices = window->findChildren<QWidget *>("floatingNotification");
        if (notices.size() != 1 || !notices.first()->isVisible())
            return false;
        const QRect notice = rectIn(notices.first());
        return window->rect().contains(notice)
            && !notice.intersects(rectIn(page->saveButton()->button()));
    };

    service()->reply(
        "POST", "/api/parkings/5", 200, R"({"message":"Parking Updated Successfully"})");
    bar->setValue(bar->maximum());
    // Makes sure that the button really is in view at the end of the form. If it were not, the
    // notice could keep clear of it without having to move.
    QVERIFY(window->rect().contains(rectIn(page->saveButton()->button())));
    press(page);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Parking Updated Successfully"});
    QTRY_VERIFY(noticeKeepsOff());
    auto *label = window->findChild<QLabel *>("notificationText");
    // At a width of 100000 the text has no reason to wrap, so heightForWidth() gives the height of
    // a single line. A label that had wrapped would be taller than that.
    QCOMPARE(label->height(), label->heightForWidth(100000)); // one line

    // Scrolled up, "Save" leaves the window and the notice stands at the bottom again; scrolled
    // back, the notice makes way once more.
    bar->setValue(0);
    // Near the bottom means that the label ends within the last 40 pixels: below 560 in a window
    // 600 high.
    QTRY_VERIFY(rectIn(label).bottom() > window->height() - 40);
    bar->setValue(bar->maximum());
    QTRY_VERIFY(noticeKeepsOff());
}

void TestParkingPages::updatePayment_data()
{
    // `sent` names four fields by position, and an empty list means that the save must be refused
    // with `error`. Parking 5 pays in cash, 7 by bank, 8 by mobile money, and 6 has left.
    QTest::addColumn<int>("parking");
    QTest::addColumn<QStringList>("steps"); // "method:X", "bank:X", "mfs:X", "status:X"
    QTest::addColumn<QStringList>("sent"); // payment_method, bank, mfs_payment_type, status
    QTest::addColumn<QString>("error"); // under the account drop-down; nothing sent

    QTest::newRow("cash, in, untouched") << 5 << QStringList {}
                                         << QStringList {"Cash", "", "", "1"} << "";
    QTest::newRow("out, untouched") << 6 << QStringList {} << QStringList {"Cash", "", "", "2"}
                                    << "";
    QTest::newRow("status picked") << 5 << QStringList {"status:Out"}
                                   << QStringList {"Cash", "", "", "2"} << "";
    // A stored bank payment does not say which bank, so the form asks. This differs from picking
    // "Bank" by hand, two rows further down, where the first bank is filled in.
    QTest::newRow("bank, untouched") << 7 << QStringList {} << QStringList {} << "Select Bank";
    QTest::newRow("bank, a bank chosen") << 7 << QStringList {"bank:BRAC"}
                                         << QStringList {"Bank", "3", "", "1"} << "";
    QTest::newRow("cash, then bank picked: the first bank")
        << 5 << QStringList {"method:Bank"} << QStringList {"Bank", "2", "", "1"} << "";
    // Going back to cash does not clear the account: the bank picked before, id 3, still goes out
    // beside payment_method=Cash.
    QTest::newRow("a bank chosen, then cash")
        << 5 << QStringList {"method:Bank", "bank:BRAC", "method:Cash"}
        << QStringList {"Cash", "3", "", "1"} << "";
    // Picking mobile money by hand is accepted without an account and sends mfs_payment_type
    // empty, whereas the stored mobile payment of parking 8 in the next row is refused until an
    // account is chosen.
    QTest::newRow("mobile money picked, no account")
        << 5 << QStringList {"method:MFS"} << QStringList {"MFS", "", "", "1"} << "";
    QTest::newRow("mobile money, untouched") << 8 << QStringList {} << QStringList {}
                                             << "Select MFS";
    QTest::newRow("mobile money, an account chosen")
        << 8 << QStringList {"mfs:bKash"} << QStringList {"MFS", "", "7", "1"} << "";
    QTest::newRow("a method the form does not offer starts as cash")
        << 9 << QStringList {} << QStringList {"Cash", "", "", "2"} << "";
}

// Opens the update of one parking, replays the picks from the row and presses save. The request is
// looked at by field name here, since the order of the fields is already covered by
// updateSendsFifteenFields().
void TestParkingPages::updatePayment()
{
    QFETCH(int, parking);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sent);
    QFETCH(QString, error);

    auto page = openForm(new EditParkingPage(rowOf(parking)));
    QVERIFY(page);
    PaymentFields *payment = page->payment();
    const QString method = rowOf(parking).method.value_or("");
    // The record's method is shown with its account drop-down, which starts empty.
    QCOMPARE(payment->isShown(PaymentInput::Bank), method == "Bank");
    QCOMPARE(payment->isShown(PaymentInput::MobileBank), method == "MFS");
    QCOMPARE(payment->dropdown(PaymentInput::Bank)->currentChoice().value_or(""), "");
    for (const QString &step : steps) {
        // Splits a step at its first colon: "method:Bank" gives the kind "method" and the choice
        // "Bank".
        const QString kind = step.section(':', 0, 0);
        const QString choice = step.section(':', 1);
        // The kind decides which drop-down is used; anything other than method, bank or mfs goes
        // to the status field.
        DropdownTextFrom *field = kind == "method" ? payment->dropdown(PaymentInput::Method)
            : kind == "bank"                       ? payment->dropdown(PaymentInput::Bank)
            : kind == "mfs"                        ? payment->dropdown(PaymentInput::MobileBank)
                                                   : page->statusField();
        QVERIFY2(pick(field, choice), qPrintable(step));
    }
    const QString path = "/api/parkings/" + QString::number(parking);
    service()->reply("POST", path, 200, R"({"message":"ok"})");
    press(page.get());
    // Some rows expect no request, so the test lets the traffic settle and does not wait for a
    // POST.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", path);
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
        FormField *account = payment->field(
            error == "Select Bank" ? PaymentInput::Bank : PaymentInput::MobileBank);
        QCOMPARE(account->errorText(), error);
        // isVisibleTo() asks whether the line would show if the page did. The page itself is never
        // shown in this test, so isVisible() would be false even for a marked field.
        QVERIFY(account->errorLine()->isVisibleTo(page.get()));
        return;
    }
    QCOMPARE(posts.size(), 1);
    const RecordedRequest &r = posts.first();
    QCOMPARE((QStringList {sentValue(r, "payment_method"), sentValue(r, "bank"),
                 sentValue(r, "mfs_payment_type"), sentValue(r, "status")}),
        sent);
    // Stays empty in each row that sends, also when an account is chosen: its id 7 travels in
    // mfs_payment_type.
    QCOMPARE(sentValue(r, "MFS"), "");
}

void TestParkingPages::updateChoices_data()
{
    // The pairs of expected ids show that category and room are independent: picking one must not
    // change what is sent for the other.
    QTest::addColumn<int>("parking");
    QTest::addColumn<QString>("category"); // picked; empty: untouched
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("sentRoom");
    QTest::addColumn<QString>("sentCategory");

    QTest::newRow("no room: empty") << 6 << ""
                                    << ""
                                    << ""
                                    << "2";
    QTest::newRow("a category picked keeps the room") << 6 << "Car"
                                                      << ""
                                                      << ""
                                                      << "1";
    // Parking 7 shows room "101", a number that rooms 11 and 13 share. Its own room_id is 13, so a
    // look-up by number that took the first match would wrongly send 11.
    QTest::newRow("a shared room number: its own") << 7 << ""
                                                   << ""
                                                   << "13"
                                                   << "1";
    QTest::newRow("a room picked") << 6 << ""
                                   << "102"
                                   << "12"
                                   << "2";
}

void TestParkingPages::updateChoices()
{
    QFETCH(int, parking);
    QFETCH(QString, category);
    QFETCH(QString, room);
    QFETCH(QString, sentRoom);
    QFETCH(QString, sentCategory);

    auto page = openForm(new EditParkingPage(rowOf(parking)));
    QVERIFY(page);
    if (!category.isEmpty())
        QVERIFY(pick(page->choices()->category(), category));
    if (!room.isEmpty())
        QVERIFY(pick(page->choices()->room(), room));
    // Parking 7 is paid by bank and its account drop-down starts empty. Without this pick the save
    // would stop at "Select Bank" and there would be no request to look at.
    if (parking == 7)
        QVERIFY(pick(page->payment()->dropdown(PaymentInput::Bank), "City"));
    const QString path = "/api/parkings/" + QString::number(parking);
    service()->reply("POST", path, 200, R"({"message":"ok"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QCOMPARE(sentValue(service()->lastRequest("POST", path), "room_id"), sentRoom);
    QCOMPARE(sentValue(service()->lastRequest("POST", path), "category_id"), sentCategory);
}

void TestParkingPages::roomOfItsOwn_data()
{
    // Rooms 11, 12 and 13 are listed, and 15 with the number "105" is not. The rows differ in how
    // the parking names its room and in whether the user picks one before saving.
    QTest::addColumn<int>("roomId"); // the parking's own room; 0: it names none
    QTest::addColumn<QString>("number"); // its number, as the row shows it
    QTest::addColumn<QString>("room"); // picked; empty: untouched; "#1": the second of that number
    QTest::addColumn<QString>("sentRoom"); // empty: nothing sent, "Select Room" under the room

    // At departure the guest's room may no longer be listed: the parking keeps it.
    QTest::newRow("no longer listed, untouched") << 15 << "105" << "" << "15";
    QTest::newRow("no longer listed, another picked") << 15 << "105" << "102" << "12";
    // Room "101" is listed twice (11 and 13): the parking's own stays its own.
    QTest::newRow("a shared number, untouched") << 11 << "101" << "" << "11";
    // Picking the entry that is already chosen must keep id 11 and not be taken for the other room
    // of that number.
    QTest::newRow("a shared number, its own row picked again") << 11 << "101" << "101" << "11";
    QTest::newRow("a shared number, the other row picked") << 11 << "101" << "101#1" << "13";
    // A parking that names its room by number only: either room could be meant.
    QTest::newRow("a shared number, no id of its own") << 0 << "101" << "" << "";
    QTest::newRow("no id of its own, then a pick") << 0 << "101" << "101#1" << "13";
}

// Opens parking 5 with the room from the row in place of its own, so that the room is the one
// thing that differs between the rows.
void TestParkingPages::roomOfItsOwn()
{
    QFETCH(int, roomId);
    QFETCH(QString, number);
    QFETCH(QString, room);
    QFETCH(QString, sentRoom);

    // rowOf() returns a copy, so changing it leaves the shared data and the other tests alone.
    allparking::Allparking row = rowOf(5);
    // The 0 of the table turns into a JSON null, the form in which a parking without a room id
    // arrives from the service.
    row.roomId = roomId ? Json(roomId) : Json(nullptr);
    row.number = number.toStdString();
    auto page = openForm(new EditParkingPage(row));
    QVERIFY(page);
    // The number must be shown even if no listed room has it, as with "105"; otherwise the user
    // would take the parking for one without a room.
    QCOMPARE(page->choices()->room()->currentChoice(), std::optional<QString>(number));
    if (!room.isEmpty())
        QVERIFY(pickRow(page->choices()->room(), room));
    service()->reply("POST", "/api/parkings/5", 200, R"({"message":"ok"})");
    press(page.get());
    if (sentRoom.isEmpty()) {
        settle(*service());
        QCOMPARE(service()->requests("POST", "/api/parkings/5").size(), 0);
        QCOMPARE(errorLine(page.get(), page->choices()->room()), "Select Room");
        return;
    }
    QVERIFY(service()->waitForRequests("POST", "/api/parkings/5", 1));
    // A save that went out must also leave the room unmarked, including the case where the room is
    // missing from the list.
    QCOMPARE(errorLine(page.get(), page->choices()->room()), "");
    QCOMPARE(sentValue(service()->lastRequest("POST", "/api/parkings/5"), "room_id"), sentRoom);
}

// Save pressed at the end of Update Parking, with "Select Room" marked at the top, out of view:
// the form scrolls the room into view and gives it the keys, so the press shows where it stopped.
void TestParkingPages::aRefusedSaveShowsTheMarkedRoom()
{
    // A parking that names "101" without an id cannot be saved without a pick, which gives a
    // refusal whose mark stands near the top of the form.
    allparking::Allparking row = rowOf(5);
    row.roomId = Json(nullptr); // "101" names two rooms: the form asks for a pick
    row.number = "101";
    auto *page = new EditParkingPage(row);
    const std::unique_ptr<QWidget> window = workWindow(page, QSize(1083, 600));
    // The window must be active and not just exposed, because the test ends by asking which widget
    // has the focus, and Qt reports a focus widget only for an active window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(page->showsForm() && page->saveButton()->button()->isVisible());
    QWidget *viewport = page->form()->parentWidget();
    auto *scroll = qobject_cast<QScrollArea *>(viewport->parentWidget());
    QVERIFY(scroll);
    // True only if the whole widget lies inside the viewport; one that is partly scrolled out does
    // not count as seen.
    const auto inView = [viewport](QWidget *w) {
        return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint()), w->size()));
    };
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTRY_VERIFY(inView(page->saveButton()->button()));
    DropdownTextFrom *room = page->choices()->room();
    // The starting point the test depends on: with the button in view, the room is not. In a
    // window tall enough for both, scrolling would prove nothing.
    QVERIFY(!inView(room));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/parkings/5").size(), 0);
    QCOMPARE(errorLine(page, room), "Select Room");
    QTRY_VERIFY(inView(room));
    // The focus may sit on an inner widget of the drop-down, so the room field is accepted as an
    // ancestor of it. On a failure the message describes the widget that has the focus instead.
    QVERIFY2(room->isAncestorOf(QApplication::focusWidget()),
        qPrintable(describe(QApplication::focusWidget())));
}

void TestParkingPages::outTimeComesFromThePicker()
{
    // A parking that left: its out time is shown and sent back unless another is picked.
    auto gone = openForm(new EditParkingPage(rowOf(6)));
    QVERIFY(gone);
    QCOMPARE(gone->textField("out Time")->text(), "6:40 PM");
    gone.reset();

    auto page = openForm(new EditParkingPage(rowOf(5)));
    QVERIFY(page);
    TextFromPage *outTime = page->textField("out Time");
    // The list holds null as the out time of parking 5, and the form shows that as an empty field
    // with its placeholder, not as the word "null".
    QCOMPARE(outTime->text(), "");
    QCOMPARE(outTime->lineEdit()->placeholderText(), "Out Time");
    QVERIFY(outTime->lineEdit()->isReadOnly());
    // Cancelling the picker changes nothing.
    TimePicker::setNextAnswer(std::nullopt);
    tap(outTime);
    QTRY_COMPARE(TimePicker::requests().size(), 1);
    // With no out time yet, the picker is opened without a starting time, which it receives as an
    // invalid QTime.
    QVERIFY(!TimePicker::requests().first().initial.isValid());
    settle(*service());
    QCOMPARE(outTime->text(), "");

    // The answer has to be set before the tap that opens the picker. The time 14:30 must come back
    // in twelve-hour form as "2:30 PM", the form the stored times have.
    TimePicker::setNextAnswer(QTime(14, 30));
    tap(outTime);
    QTRY_COMPARE(outTime->text(), "2:30 PM");
    service()->reply("POST", "/api/parkings/5", 200, R"({"message":"ok"})");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/parkings/5", 1));
    QCOMPARE(sentValue(service()->lastRequest("POST", "/api/parkings/5"), "out_time"), "2:30 PM");
    QCOMPARE(sentValue(service()->lastRequest("POST", "/api/parkings/5"), "in_time"), "<none>");
}

void TestParkingPages::updateOfAnotherParkingIsUnavailable_data()
{
    QTest::addColumn<int>("earlier"); // the parking an earlier visit loaded
    // The holder still holds parking 5's record: its status is not this parking's.
    QTest::newRow("another parking before") << 5;
    // A copy of the same parking from before may be out of date: only this visit's load counts.
    QTest::newRow("the same parking before") << 6;
}

void TestParkingPages::updateOfAnotherParkingIsUnavailable()
{
    // The first form loads a record into the shared holder and is then destroyed, while the record
    // stays behind. The second form's own load fails, and it must not fall back on what the holder
    // still has, even if that is the record of the same parking.
    QFETCH(int, earlier);
    auto first = openForm(new EditParkingPage(rowOf(earlier)));
    QVERIFY(first);
    QVERIFY(!first->isUnavailable());
    first.reset();

    // Replaced only after the first form has loaded, since in the second row that form reads the
    // same path and needs the good answer.
    service()->reply("GET", "/api/parkings/6", 500, R"({"message":"Server Error"})");
    auto page = openForm(new EditParkingPage(rowOf(6)));
    QVERIFY(page);
    QVERIFY(page->isUnavailable());
    QVERIFY(page->unavailableLabel()->isVisibleTo(page.get()));
    settle(*service());
    // A failed record starts no look-up chain.
    QCOMPARE(service()->requests("GET", "/api/parking-info").size(), 1);
    // A press on an unavailable form must send nothing, because the form has no current status to
    // send back.
    press(page.get());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/parkings/6").size(), 0);
}

// ---- The lists ------------------------------------------------------------------------------

void TestParkingPages::parkingList()
{
    Allparkingpage page;
    // Loading until the list arrives: no empty table passed off as the list.
    QVERIFY(page.isBusy());
    // The table starts empty and fills when the reply arrives, so the row count is waited for
    // before the cells are read.
    QTRY_COMPARE(page.table()->model()->rowCount(), 5);
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Parking");
    QCOMPARE(headerTexts(page.table()), (QStringList {"Category", "Type", "Room", "Ticket", "In",
                                           "Out", "Charge", "Paid", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Car", "Bike", "Car", "Car", "Car"}));
    // Parking 6 has a null room and a null number, which appear as an empty cell. The same goes
    // for the out times of the cars that are still in.
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"102", "", "101", "102", "102"}));
    QCOMPARE(columnTexts(page.table(), 3), (QStringList {"T-5", "T-6", "T-7", "T-8", "T-9"}));
    QCOMPARE(columnTexts(page.table(), 5), (QStringList {"", "6:40 PM", "", "", ""}));
    QVERIFY(!page.table()->tableModel()->isStriped());

    // Edit shows the row's update form in the inner slot.
    Q_EMIT page.table()->editClicked(1);
    const PageDescriptor &shown
        = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    // Row 1 of the table is parking 6. The page is opened by its name with the whole record as its
    // argument, and comparing that record proves that the right row was taken.
    QCOMPARE(shown.name, "EditParkingPage");
    QVERIFY(shown.record<allparking::Allparking>() == rowOf(6));
}

void TestParkingPages::deleteClosesAtOnce_data()
{
    // Row 0 is deleted on both pages, so each path ends in the id of the first entry: 5 for the
    // parkings and 1 for the categories.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rows");
    QTest::newRow("parking") << "Allparkingpage"
                             << "/api/parkings"
                             << "/api/parkings/5" << 5;
    QTest::newRow("vehicle category") << "VehicleCategoryPage"
                                      << "/api/vehicle-categories"
                                      << "/api/vehicle-categories/1" << 3;
}

void TestParkingPages::deleteClosesAtOnce()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, path);
    QFETCH(int, rows);

    // The page is built by name, as the menu does it, so one test serves both lists. The argument
    // is empty, since neither page needs a record.
    std::unique_ptr<QWidget> widget(PageTable::instance().build({page, {}}));
    auto *listPage = qobject_cast<ListPage *>(widget.get());
    QTRY_COMPARE(listPage->table()->model()->rowCount(), rows);
    // The 300 ms delay leaves a span in which the alert is already closed while the reply is still
    // out. An immediate reply would hide which of the two came first.
    service()->reply("DELETE", path, 200, R"({"message":"Deleted"})", delayed(300));
    // The answer is given in advance because the click below opens the alert and expects a reply
    // to it.
    AlertSeam::setNextAnswer(true);
    Q_EMIT listPage->table()->deleteClicked(0);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply arrives; the row stays.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // No notice yet shows that the reply has not been handled, and so that the alert did not wait
    // for it.
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // The one GET is the load of the page itself. The deleted row therefore stays in the table,
    // which still shows its three or five rows.
    QCOMPARE(service()->requests("GET", list).size(), 1);
    QCOMPARE(listPage->table()->model()->rowCount(), rows);
}

void TestParkingPages::rateListDeleteWaitsThenReloads()
{
    AllchargePage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Charge Page");
    QCOMPARE(headerTexts(page.table()), (QStringList {"Name", "Type", "Charge", "Action"}));
    QCOMPARE(columnTexts(page.table(), 1), (QStringList {"Hourly", "Weekly", "daily"}));
    // A rate whose charge is null gets an empty cell and not "0" or "null".
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"50", "2000", ""}));

    // Held back so that the open alert can be looked at while the delete runs. It is a refusal on
    // purpose: the list must be loaded again even then.
    service()->reply("DELETE", "/api/charges/32", 422, R"({"errors":"In use"})", held());
    // The second load gets a list with one entry. The table going from 3 rows to 1 is the proof
    // that the new list is shown, since the first load has already been answered.
    service()->reply("GET", "/api/charges", 200, R"([{"id":31,"type":"Hourly","name":"Car"}])");
    AlertSeam::setNextAnswer(true);
    Q_EMIT page.table()->deleteClicked(1);
    QVERIFY(service()->waitForRequests("DELETE", "/api/charges/32", 1));
    settle(*service());
    // The alert stays open while the delete runs, and nothing is loaded yet.
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    // The list has been asked for once so far, by the page when it opened. A second request before
    // the delete was answered could return the rate that is about to go.
    QCOMPARE(service()->requests("GET", "/api/charges").size(), 1);
    service()->release("DELETE", "/api/charges/32");
    // Refused or not, the list is loaded again and the alert closes.
    QTRY_COMPARE(page.table()->model()->rowCount(), 1);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: In use"});
    // Exactly one load more than before: the delete must not cause the list to be fetched twice.
    QCOMPARE(service()->requests("GET", "/api/charges").size(), 2);
}

// ---- The rate forms -------------------------------------------------------------------------

void TestParkingPages::newRate_data()
{
    // Each refused row leaves out one of the three entries and expects a mark under that entry
    // alone.
    QTest::addColumn<QString>("category"); // "#1": the second row of that name
    QTest::addColumn<QString>("rateType");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent
    QTest::addColumn<QStringList>("errors"); // under Category, Type, Amount

    QTest::newRow("two categories of one name: the first picked; daily as it is")
        << "Bike"
        << "daily"
        << "150" << QStringList {"category=2", "type=daily", "charge=150"}
        << QStringList {"", "", ""};
    QTest::newRow("two categories of one name: the second picked")
        << "Bike#1"
        << "daily"
        << "150" << QStringList {"category=4", "type=daily", "charge=150"}
        << QStringList {"", "", ""};
    QTest::newRow("no category") << ""
                                 << "Hourly"
                                 << "5" << QStringList {}
                                 << QStringList {"Select Category", "", ""};
    QTest::newRow("no type") << "Car"
                             << ""
                             << "5" << QStringList {} << QStringList {"", "Select Type", ""};
    QTest::newRow("no amount") << "Car"
                               << "Hourly"
                               << "" << QStringList {} << QStringList {"", "", "Enter Amount"};
}

// The counterpart of newParking() for the rate form: fill in, press once, then compare the request
// and the three marks. The reply is set even for rows that must not send, so a wrongly sent
// request would get a normal answer and show up in the count.
void TestParkingPages::newRate()
{
    QFETCH(QString, category);
    QFETCH(QString, rateType);
    QFETCH(QString, amount);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, errors);

    auto page = openForm(new NewChargePage);
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Charge Page");
    // The rate form offers the list from /api/vehicle-categories, where "Bike" stands twice, and
    // not the categories of the parking look-up record.
    QCOMPARE(menuItems(page->categoryField()), (QStringList {"Car", "Bike", "Bike"}));
    QCOMPARE(menuItems(page->typeField()), (QStringList {"Hourly", "daily"}));
    if (!category.isEmpty())
        QVERIFY(pickRow(page->categoryField(), category));
    if (!rateType.isEmpty())
        QVERIFY(pick(page->typeField(), rateType));
    // Typing an empty amount leaves the field empty, which is how the "no amount" row reaches its
    // error.
    type(page->amountField(), amount);
    service()->reply("POST", "/api/charges", 200, R"({"message":"Charge Created"})");
    press(page.get());
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/charges");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
    } else {
        QCOMPARE(posts.size(), 1);
        QCOMPARE(textFields(posts.first()), sent);
        QTRY_COMPARE(notificationTexts(), QStringList {"floating: Charge Created"});
    }
    QCOMPARE((QStringList {page->categoryField()->errorText().value_or(""),
                 page->typeField()->errorText().value_or(""),
                 page->amountField()->errorText().value_or("")}),
        errors);
    // A saved rate does not make the form load the rate list.
    QCOMPARE(service()->requests("GET", "/api/charges").size(), 0);
}

void TestParkingPages::untouchedRateUpdate_data()
{
    // `rate` is a position in `rates`, as rateOf() takes it. The form must send back what the rate
    // holds wherever the user changes nothing, even values that its own menus do not offer.
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("amount"); // typed; empty: untouched
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("its own values") << 0 << ""
                                    << QStringList {"category=1", "type=Hourly", "charge=50",
                                           "_method=put"};
    // Rate 32 belongs to category 2, whose name the list shows as "Car", like category 1: it
    // stays in its own.
    QTest::newRow("a stored Weekly goes back as it is")
        << 1 << "" << QStringList {"category=2", "type=Weekly", "charge=2000", "_method=put"};
    // Rate 33 names category 9, which no list contains, and has no charge. The amount has to be
    // typed, but the category must go back as 9 and not be replaced by one that is listed.
    QTest::newRow("a category no longer listed: the rate's own")
        << 2 << "10" << QStringList {"category=9", "type=daily", "charge=10", "_method=put"};
}

void TestParkingPages::untouchedRateUpdate()
{
    QFETCH(int, rate);
    QFETCH(QString, amount);
    QFETCH(QStringList, sent);

    auto page = openForm(new UpdateChargepage(rateOf(rate)));
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Charge Page");
    // Compared with the stored type, so "Weekly" must be shown although the menu for new rates
    // offers just "Hourly" and "daily".
    QCOMPARE(page->typeField()->currentChoice(), rateOf(rate).type);
    const QString path = "/api/charges/" + QString::number(*rateOf(rate).id);
    service()->reply("POST", path, 200, R"({"message":"Charge Updated"})");
    if (!amount.isEmpty()) {
        // A rate without a charge starts with an empty Amount, which must be filled.
        QCOMPARE(page->amountField()->text(), "");
        // The first press has to be refused with a mark under Amount. After 10 has been typed, the
        // press below sends, which also shows that the earlier refusal does not block the form.
        press(page.get());
        settle(*service());
        QCOMPARE(service()->requests("POST", path).size(), 0);
        QCOMPARE(page->amountField()->errorText(), QStringLiteral("Enter Amount"));
        type(page->amountField(), amount);
    }
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QCOMPARE(textFields(service()->lastRequest("POST", path)), sent);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Charge Updated"});
}

// ---- One press, one request -----------------------------------------------------------------

void TestParkingPages::pressWhileSendingSendsNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("new parking") << "NewParkingPage";
    QTest::newRow("parking update") << "EditParkingPage";
    QTest::newRow("new rate") << "NewChargePage";
    QTest::newRow("rate update") << "UpdateChargepage";
    QTest::newRow("new category") << "newfoodcategorybox";
    QTest::newRow("rename category") << "editvehiclecategorybox";
}

void TestParkingPages::pressWhileSendingSendsNothing()
{
    // The branches below bring each form into a state in which it would send, and leave behind
    // three things: the owner in `page`, the press in `pressIt` and the path to watch. The checks
    // after them are the same for all the forms.
    QFETCH(QString, form);

    std::unique_ptr<QWidget> page;
    // The functions stored here hold plain pointers into the page, so they may be called only as
    // long as `page` is alive.
    std::function<void()> pressIt;
    QString path;
    if (form == "NewParkingPage") {
        auto *parkingPage = new NewParkingPage;
        page.reset(parkingPage);
        QTRY_VERIFY(!parkingPage->isLoading());
        QVERIFY(pick(parkingPage->choices()->category(), "Car"));
        QVERIFY(pick(parkingPage->choices()->type(), "Hourly"));
        // The three text fields are filled as well, so that nothing but a request still running
        // can keep the second press from sending.
        for (TextFromPage *field : {parkingPage->vehicleField(), parkingPage->registrationField(),
                 parkingPage->remarkField()})
            type(field, "x");
        pressIt = [parkingPage] { press(parkingPage); };
        path = "/api/parkings";
    } else if (form == "EditParkingPage") {
        // Parking 5 pays in cash and its room is found by its number, so the form can be saved
        // without a single pick.
        auto *editPage = new EditParkingPage(rowOf(5));
        page.reset(editPage);
        QTRY_VERIFY(!editPage->isLoading());
        pressIt = [editPage] { press(editPage); };
        path = "/api/parkings/5";
    } else if (form == "NewChargePage" || form == "UpdateChargepage") {
        // The cast gives both branches of the conditional one type, the common base of the two
        // rate forms; two unrelated derived pointers would not compile here.
        ChargeFormPage *ratePage = form == "NewChargePage"
            ? static_cast<ChargeFormPage *>(new NewChargePage)
            : new UpdateChargepage(rateOf(0));
        page.reset(ratePage);
        QTRY_VERIFY(!ratePage->isLoading());
        QVERIFY(pick(ratePage->categoryField(), "Car"));
        QVERIFY(pick(ratePage->typeField(), "Hourly"));
        type(ratePage->amountField(), "5");
        pressIt = [ratePage] { press(ratePage); };
        path = form == "NewChargePage" ? "/api/charges" : "/api/charges/31";
    } else {
        auto *categoryPage = new VehicleCategoryPage;
        page.reset(categoryPage);
        // Both dialogs come from the page's own functions. For the rename the name and the id 2
        // are passed directly, without waiting for the table to load.
        FormDialog *dialog = form == "newfoodcategorybox"
            ? categoryPage->newfoodcategorybox()
            : categoryPage->editvehiclecategorybox("Bike", 2);
        dialog->open();
        type(dialog->findChild<TextFromPage *>(), "Van");
        pressIt = [dialog] { QTest::mouseClick(dialog->button("Save"), Qt::LeftButton); };
        path = form == "newfoodcategorybox" ? "/api/vehicle-categories"
                                            : "/api/vehicle-categories/2";
    }
    // Refused, so that every form and dialog stays as it is.
    service()->reply("POST", path, 422, R"({"errors":"Taken"})", delayed(300));
    // Two presses with no wait between them, against a reply that takes 300 ms: the second falls
    // while the first request is still out.
    pressIt();
    pressIt();
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QTRY_VERIFY(notificationTexts().contains("floating: Taken"));
    settle(*service());
    // Counted after the refusal has been shown and the traffic has settled, so a second request
    // that was merely queued until the reply would be found too.
    QCOMPARE(service()->requests("POST", path).size(), 1);
    // After the reply a press sends again.
    pressIt();
    QVERIFY(service()->waitForRequests("POST", path, 2));
}

// ---- Vehicle categories ---------------------------------------------------------------------

void TestParkingPages::vehicleCategoryPage()
{
    VehicleCategoryPage page;
    QVERIFY(page.isBusy());
    // The table shows both categories named "Bike" as rows of their own, and its header has just
    // the name and the action.
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Vehicle Category");
    QCOMPARE(page.newButton()->text(), "New Vehicle Category");
    QCOMPARE(headerTexts(page.table()), (QStringList {"Name", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Car", "Bike", "Bike"}));
    // No fieldless "Save" under the table.
    for (QPushButton *button : page.findChildren<QPushButton *>())
        QVERIFY(button->text() != "Save");

    // Goes through the page's real button, whereas newCategoryDialogStaysOpen() calls the function
    // behind a dialog itself.
    QTest::mouseClick(page.newButton(), Qt::LeftButton);
    FormDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), "New Vehicle Category");
    auto *field = dialog->findChild<TextFromPage *>();
    QCOMPARE(field->lineEdit()->placeholderText(), "Name");
    // Save with an empty field is refused in the dialog: the error appears under the field, the
    // dialog can still be cancelled, and the count at the end shows that nothing was sent.
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QCOMPARE(field->errorText(), QStringLiteral("Enter Vehicle Category"));
    QVERIFY(field->errorLine()->isVisibleTo(dialog));
    QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
    QVERIFY(FormDialog::openDialogs().isEmpty());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/vehicle-categories").size(), 0);
}

void TestParkingPages::renameShowsErrorsAndTableStays()
{
    VehicleCategoryPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    service()->reply("POST", "/api/vehicle-categories/2", 422,
        R"({"errors":{"name":["The name has already been taken."]}})");
    // Row 1 is category 2, the first of the two named "Bike", which is why the reply was set for
    // the path ending in 2.
    Q_EMIT page.table()->editClicked(1);
    FormDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), "Vehicle Category update");
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY(labels.contains("name"));
    // Unchanged, the name is sent as it stands.
    QCOMPARE(dialog->findChild<TextFromPage *>()->text(), "Bike");
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    // An error object is told as one flat line, with the key and its list of messages in braces
    // and brackets and without quotes.
    QTRY_COMPARE(notificationTexts(),
        QStringList {"floating: {name: [The name has already been taken.]}"});
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/vehicle-categories/2")),
        (QStringList {"name=Bike", "_method=put"}));
    // After a refusal the dialog stays open, so the name can be corrected and sent again.
    QVERIFY(dialog->isOpen());
    settle(*service());
    // The list is not fetched again after the refusal, and the table keeps the names it had.
    QCOMPARE(service()->requests("GET", "/api/vehicle-categories").size(), 1);
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Car", "Bike", "Bike"}));
}

void TestParkingPages::newCategoryDialogStaysOpen()
{
    VehicleCategoryPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    service()->reply("POST", "/api/vehicle-categories", 200, R"({"message":"Created"})");
    FormDialog *dialog = page.newfoodcategorybox();
    dialog->open();
    type(dialog->findChild<TextFromPage *>(), "Van");
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Created"});
    QVERIFY(dialog->isOpen());
    // The name stays in the field after a success, so pressing again without typing sends "Van" a
    // second time.
    QCOMPARE(dialog->findChild<TextFromPage *>()->text(), "Van");
    // A second "Save", once the button shows it no longer waits, sends the same again; the table
    // keeps the list it opened with.
    QTRY_VERIFY(dialog->button("Save")->isEnabled());
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QVERIFY(service()->waitForRequests("POST", "/api/vehicle-categories", 2));
    // A new category is a plain POST with the name alone; the _method field belongs to the rename.
    QCOMPARE(textFields(service()->lastRequest("POST", "/api/vehicle-categories")),
        QStringList {"name=Van"});
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/vehicle-categories").size(), 1);
    // The server accepted two new categories, yet the table still has its three rows, since the
    // dialog does not reload the page behind it.
    QCOMPARE(page.table()->model()->rowCount(), 3);
}

// ---- The menu's names -----------------------------------------------------------------------

void TestParkingPages::menuNamesOpenPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("className");
    // For these five the name in the menu is also the name of the class, so one word serves as row
    // name, page name and expected class. They need no argument.
    for (const char *page : {"NewParkingPage", "Allparkingpage", "NewChargePage", "AllchargePage",
             "VehicleCategoryPage"})
        QTest::newRow(page) << page << QVariant() << page;
    QTest::newRow("EditParkingPage") << "EditParkingPage" << QVariant::fromValue(rowOf(5))
                                     << "EditParkingPage";
    // The argument is a number and not a parking record. The page table must then give a plain
    // label in place of a form that has nothing to edit.
    QTest::newRow("EditParkingPage without its row") << "EditParkingPage" << QVariant(5)
                                                     << "QLabel";
    QTest::newRow("UpdateChargepage") << "UpdateChargepage" << QVariant::fromValue(rateOf(0))
                                      << "UpdateChargepage";
    QTest::newRow("UpdateChargepage without its rate") << "UpdateChargepage" << QVariant()
                                                       << "QLabel";
}

void TestParkingPages::menuNamesOpenPages()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(QString, className);
    // The built widget is owned here, because it has no parent that would delete it.
    std::unique_ptr<QWidget> page(PageTable::instance().build({name, argument}));
    // metaObject() is virtual, so this names the class that was really built, although the pointer
    // is just a QWidget.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
}

// Supplies main() with a QApplication, which the widgets need. The generated .moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestParkingPages)
#include "tst_parkingpages.moc"
