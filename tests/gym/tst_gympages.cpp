// The gym pages against the test service: the gym, charge and user lists, the gym and charge
// forms, the gym user form with its look-up, and what each operation sends and shows.
#include "core/registry.h"
#include "gym/allgympage.h"
#include "gym/gymchargeformpage.h"
#include "gym/gymchargeprovider.h"
#include "gym/gymformpage.h"
#include "gym/gymmanagement.h"
#include "gym/gymprovider.h"
#include "gym/gymuserprovider.h"
#include "gym/newgymuserpage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pagekit;

namespace {

// Handed to each Kit, and expected back in the Authorization header of each operation.
const QString token = QStringLiteral("tok-gym-71d3");

// Trainer 0 and ac 1; both flags absent, capacity absent; type absent; a gym without a name; a
// second "Iron Den".
const QByteArray gyms
    = R"([{"id":1,"hotel_id":1,"name":"Iron Den","capacity":30,"type":"Male","trainer":0,"ac":1},)"
      R"({"id":2,"name":"Pulse","capacity":null,"type":"Female"},)"
      R"({"id":3,"name":"Core","capacity":12,"trainer":1,"ac":0},)"
      R"({"id":4,"name":null,"capacity":5,"type":"Male","trainer":1,"ac":1},)"
      R"({"id":5,"name":"Iron Den","capacity":8,"type":"Combain","trainer":1,"ac":1}])";
// A charge whose gym is no longer listed, and one without a charge.
const QByteArray charges = R"([{"id":7,"hotel_id":1,"gym_id":1,"charge":500,"name":"Iron Den"},)"
                           R"({"id":8,"gym_id":2,"charge":null,"name":"Pulse"},)"
                           R"({"id":9,"gym_id":6,"charge":300,"name":"Closed Gym"}])";
// Two rooms numbered "204", one without a number.
const QByteArray rooms = R"([{"id":11,"number":"101"},{"id":12,"number":"204"},)"
                         R"({"id":13,"number":null},{"id":14,"number":"204"}])";
// The second user's number is null and the third has none; the list must show "null" for both.
const QByteArray users = R"([{"id":21,"number":"101","name":"Iron Den"},)"
                         R"({"id":22,"number":null,"name":"Pulse"},{"id":23,"name":"Core"}])";

// Decodes the list with the program's own decoder and gives a copy of one gym. The index starts at
// 0 and the ids at 1, so gymAt(2) is gym 3; gymEditorSendsItsGymBack builds its path from that.
allgym::Allgym gymAt(int index)
{
    return allgym::allgymFromJson(gyms)->at(index);
}

// Index 0 is charge 7, index 1 charge 8 and index 2 charge 9; chargeForms computes its path as 7 +
// index, so the ids must stay consecutive.
gymcharge::AllgymCharge chargeAt(int index)
{
    return gymcharge::allgymChargeFromJson(charges)->at(index);
}

} // namespace

// Runs the gym pages and their providers against a test service that answers with set replies and
// records what it was sent. Every table row gets a fresh Kit, and thus a fresh service with the
// same four lists. A test then overrides single replies, drives a page or a provider, and checks
// the recorded requests, the notifications and the widgets.
class TestGymPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Once for the whole run, before the first Kit is made.
        setUpProgram();
        initGym();
    }
    void init()
    {
        // Qt Test calls init() before every row, not just before every test, so recorded requests
        // start from none each time. A later reply() for the same method and path replaces the one
        // set here, which is how tests change what a list returns.
        kit_ = std::make_unique<Kit>(token);
        kit_->service->reply("GET", "/api/gyms", 200, gyms);
        kit_->service->reply("GET", "/api/gym-charges", 200, charges);
        kit_->service->reply("GET", "/api/gym-users", 200, users);
        kit_->service->reply("GET", "/api/booked-room", 200, rooms);
    }
    // Runs after each row, also a failed one. Pages that a test holds as locals are gone by then,
    // so they never outlive the service they talk to.
    void cleanup() { kit_.reset(); }

    void operations_data();
    void operations();

    void listsShowTheirColumns_data();
    void listsShowTheirColumns();
    void listsShowTheirOwnLoad_data();
    void listsShowTheirOwnLoad();
    void undecodableListKeepsRows_data();
    void undecodableListKeepsRows();
    void deleteClosesAtOnceAndNothingReloads_data();
    void deleteClosesAtOnceAndNothingReloads();

    void newGymForm_data();
    void newGymForm();
    void gymEditorSendsItsGymBack_data();
    void gymEditorSendsItsGymBack();

    void chargeForms_data();
    void chargeForms();

    void gymUserFormWaitsForRoomsThenGyms();
    void gymUserLookupThatFails_data();
    void gymUserLookupThatFails();
    void gymUserChoices_data();
    void gymUserChoices();

    void pressWhileSendingSendsNothing_data();
    void pressWhileSendingSendsNothing();
    void aSendThatWaitsShowsItAndIsSentOnlyOnceConfirmed_data();
    void aSendThatWaitsShowsItAndIsSentOnlyOnceConfirmed();

    void menuNamesOpenPages_data();
    void menuNamesOpenPages();

private:
    // Usable only between init() and cleanup(); outside them there is no Kit to reach through.
    std::unique_ptr<TestService> &service() { return kit_->service; }

    std::unique_ptr<Kit> kit_;
};

// ---- What each operation sends and shows ---------------------------------------------------

void TestGymPages::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    // Fields in the order they are sent, each as "name=value"; the comparison is of whole lists,
    // so the order counts too.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    // The same values as the GymTexts in operations(); a change to one needs the same change in
    // the other.
    const QStringList gymFields {"name=Iron Den", "capacity=30", "type=Male", "trainer=1", "ac=0"};
    const struct {
        const char *name;
        QByteArray method;
        const char *path;
        QStringList fields;
    } operations[] = {
        {"newgym", "POST", "/api/gyms", gymFields},
        {"updategym", "POST", "/api/gyms/1", gymFields + QStringList {"_method=put"}},
        {"deletegym", "DELETE", "/api/gyms/1", {}},
        {"newgymcharge", "POST", "/api/gym-charges", {"gym_id=1", "charge=500"}},
        {"updategymcharge", "POST", "/api/gym-charges/7",
            {"gym_id=1", "charge=500", "_method=put"}},
        {"deletegymcharge", "DELETE", "/api/gym-charges/7", {}},
        {"newgymuser", "POST", "/api/gym-users", {"gym_id=1", "room_id=12"}},
        {"deletegymuser", "DELETE", "/api/gym-users/21", {}},
    };
    // Each reply is told by one notification. On 200 the text is "message" even when "error" is
    // there too; on 422 it is "error" even when "message" is there too. An error that is an object
    // appears in its text form, without quotes.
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
        // A refusal without words it reads ("error") is told with its status.
        {"422 without error", 422, R"({"errors":"Taken"})",
            {"floating: " + crud::refusedText(422)}},
        {"not JSON", 500, "<html>Server Error</html>", {"floating: " + crud::refusedText(500)}},
    };
    // Every operation meets every reply: eight times five gives 40 rows, named like "newgym, 422
    // error text".
    for (const auto &op : operations) {
        for (const auto &reply : replies) {
            QTest::addRow("%s, %s", op.name, reply.name)
                << QString::fromLatin1(op.name) << op.method << QString::fromLatin1(op.path)
                << op.fields << reply.status << reply.body << reply.shown;
        }
    }
}

void TestGymPages::operations()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    // A body starting with "<" stands for a reply that is not JSON. It is not handed to the
    // service here; it only picks this branch and the expectations at the end.
    if (body.startsWith('<'))
        service()->replyNotJson(method, path, status);
    else
        service()->reply(method, path, status, body);
    QWidget page;
    auto *gymHolder = Registry::instance().get<GymProvider>();
    auto *chargeHolder = Registry::instance().get<GymChargeProvider>();
    auto *userHolder = Registry::instance().get<GymUserProvider>();
    // One counter for all three holders, so a notice from a holder the operation does not concern
    // would show up as a count that is too high.
    int notified = 0;
    for (ChangeNotifier *holder :
        {static_cast<ChangeNotifier *>(gymHolder), static_cast<ChangeNotifier *>(chargeHolder),
            static_cast<ChangeNotifier *>(userHolder)})
        connect(holder, &ChangeNotifier::changed, this, [&notified] { ++notified; });

    bool done = false;
    // The outcome itself is not looked at; the callback only marks that the operation has ended,
    // whatever the reply was.
    const auto finished = [&done](crud::Outcome) { done = true; };
    // Name, capacity, type, trainer and ac, in that order, all as text, as a form would hand them
    // over.
    const GymTexts texts {"Iron Den", "30", "Male", "1", "0"};
    if (operation == "newgym")
        gymHolder->newgym(texts, &page, finished);
    else if (operation == "updategym")
        gymHolder->updategym(1, texts, &page, finished);
    else if (operation == "deletegym")
        gymHolder->deletegym(1, &page, finished);
    else if (operation == "newgymcharge")
        chargeHolder->newgymcharge("1", "500", &page, finished);
    else if (operation == "updategymcharge")
        chargeHolder->updategymcharge(7, "1", "500", &page, finished);
    else if (operation == "deletegymcharge")
        chargeHolder->deletegymcharge(7, &page, finished);
    else if (operation == "newgymuser")
        userHolder->newgymuser("1", "12", &page, finished);
    else
        userHolder->deletegymuser(21, &page, finished);
    // The operations return before their reply is in, so nothing below may be checked until the
    // callback has run.
    QTRY_VERIFY(done);

    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &r = sent.first();
    // A DELETE carries no body and so no content type; the other operations send a multipart form.
    if (method == "DELETE") {
        QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
        QVERIFY(r.body.isEmpty());
    } else {
        // Only the start of the content type is compared, since a multipart boundary follows it.
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    }
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // Updates travel as POST with a last field "_method=put", so the recorded method alone does
    // not tell an update from a creation.
    QCOMPARE(sentFields(r), fields);
    QCOMPARE(notificationTexts(), shown);
    const bool readable = !body.startsWith('<');
    // A refusal that could be read also leaves its whole body on the console, where details the
    // notification omits can be found. For a 422 with "errors" the notification gives just the
    // status text, and the console still has the words.
    if (status != 200 && readable)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
    // A readable reply notifies once; one that cannot be read notifies nobody; no operation
    // loads a list again.
    QCOMPARE(notified, readable ? 1 : 0);
    // Counts requests of every method and path, so a list load after the operation would make it
    // 2.
    QCOMPARE(service()->requestCount(), 1);
}

// ---- The lists ------------------------------------------------------------------------------

void TestGymPages::listsShowTheirColumns_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("headers");
    // One inner list per column, read from top to bottom. The "Action" column has a header but no
    // entry here: gyms have six headers and five columns of text.
    QTest::addColumn<QList<QStringList>>("columns");
    QTest::addColumn<QList<TableAction>>("actions");

    // Trainer 0 and ac 1; both flags absent (also the capacity); type absent.
    QTest::newRow("gyms")
        << "AllGympage" << QStringList {"Name", "Capacity", "Type", "Trainer", "Ac", "Action"}
        << QList<QStringList> {{"Iron Den", "Pulse", "Core", "", "Iron Den"},
               {"30", "null", "12", "5", "8"}, {"Male", "Female", "", "Male", "Combain"},
               {"Not Available", "Available", "Available", "Available", "Available"},
               {"Available", "Available", "Not Available", "Available", "Available"}}
        << QList<TableAction> {TableAction::Edit, TableAction::Delete};
    QTest::newRow("charges") << "AllGymChargepage" << QStringList {"Name", "Charge", "Action"}
                             << QList<QStringList> {{"Iron Den", "Pulse", "Closed Gym"},
                                    {"500", "null", "300"}}
                             << QList<TableAction> {TableAction::Edit, TableAction::Delete};
    // Users can be deleted but not edited, so this list offers one action where the other two
    // offer two.
    QTest::newRow("users") << "AllGymUserpage" << QStringList {"Name", "Room", "Action"}
                           << QList<QStringList> {{"Iron Den", "Pulse", "Core"},
                                  {"101", "null", "null"}}
                           << QList<TableAction> {TableAction::Delete};
}

// Absent values differ by column: a missing capacity, charge or room reads "null", a missing gym
// name or type reads as empty, and a missing trainer or ac flag counts as "Available". The fixture
// has a row for each of these, so changing a default in one column fails here.
void TestGymPages::listsShowTheirColumns()
{
    QFETCH(QString, page);
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, columns);
    QFETCH(QList<TableAction>, actions);

    // Built by name through the page table, the way menuNamesOpenPages does it, with an empty
    // argument because a list needs none. The caller owns the widget.
    std::unique_ptr<QWidget> widget(PageTable::instance().build({page, {}}));
    auto *list = qobject_cast<ListPage *>(widget.get());
    QVERIFY(list);
    // The rows arrive with the reply, after the page is built, so the count is waited for before
    // any cell is read.
    QTRY_COMPARE(list->table()->model()->rowCount(), int(columns.first().size()));
    QCOMPARE(list->titleBar()->titleLabel()->text(), "All Iteam");
    QCOMPARE(headerTexts(list->table()), headers);
    for (int c = 0; c < columns.size(); ++c)
        QCOMPARE(columnTexts(list->table(), c), columns.at(c));
    QCOMPARE(list->table()->tableModel()->actions(), actions);
    QVERIFY(!list->table()->tableModel()->isStriped());
    QCOMPARE(list->table()->headerColor(), QColor(Qt::white));
}

void TestGymPages::listsShowTheirOwnLoad_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("gyms") << "AllGympage"
                          << "/api/gyms"
                          << QStringList {"Iron Den", "Pulse", "Core", "", "Iron Den"};
    QTest::newRow("charges") << "AllGymChargepage"
                             << "/api/gym-charges"
                             << QStringList {"Iron Den", "Pulse", "Closed Gym"};
    QTest::newRow("users") << "AllGymUserpage"
                           << "/api/gym-users" << QStringList {"Iron Den", "Pulse", "Core"};
}

void TestGymPages::listsShowTheirOwnLoad()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QStringList, names);

    // Two visits to the same page, one after the other, with the first page destroyed before the
    // second is built. Busy must be true straight after building, before the event loop could have
    // handled a reply.
    std::unique_ptr<QWidget> first(PageTable::instance().build({page, {}}));
    auto *list = qobject_cast<ListPage *>(first.get());
    QVERIFY(list);
    // The first visit: loading until its own load ends, then the rows.
    QVERIFY(list->isBusy());
    // Compares the first column, which holds the gym names on all three lists.
    QTRY_COMPARE(columnTexts(list->table(), 0), names);
    QVERIFY(!list->isBusy());
    first.reset();

    // The next visit does not pass the rows of the last one off as its list: it is loading until
    // its own load ends, which here brings none.
    service()->reply("GET", path, 200, "[]", delayed(200));
    // The reply set above comes 200 ms late and is empty, so rows seen in the meantime could only
    // be those of the first visit.
    std::unique_ptr<QWidget> second(PageTable::instance().build({page, {}}));
    list = qobject_cast<ListPage *>(second.get());
    QVERIFY(list->isBusy());
    QTRY_VERIFY(!list->isBusy());
    QCOMPARE(list->table()->model()->rowCount(), 0);
    // One request per visit: the second page does not make do with what the first one loaded.
    QCOMPARE(service()->requests("GET", path).size(), 2);
}

void TestGymPages::undecodableListKeepsRows_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // Valid JSON that the decoder must refuse: "50" is a text where a number belongs. One bad
    // field makes the whole list undecodable; the row is not skipped or shown half empty.
    QTest::newRow("capacity as text") << "AllGympage"
                                      << "/api/gyms" << QByteArray(R"([{"capacity":"50"}])") << 200;
    QTest::newRow("trainer as text") << "AllGympage"
                                     << "/api/gyms" << QByteArray(R"([{"trainer":"1"}])") << 200;
    // The one row that fails by its status; the other rows answer 200 and fail in decoding.
    QTest::newRow("gyms refused") << "AllGympage"
                                  << "/api/gyms" << QByteArray(R"({"message":"no"})") << 500;
    // A charge must be a whole number, so 500.5 is refused and not rounded.
    QTest::newRow("charge with decimals")
        << "AllGymChargepage"
        << "/api/gym-charges" << QByteArray(R"([{"id":1,"charge":500.5}])") << 200;
    QTest::newRow("charges not an array") << "AllGymChargepage"
                                          << "/api/gym-charges" << QByteArray(R"({"id":1})") << 200;
    QTest::newRow("room number as a number")
        << "AllGymUserpage"
        << "/api/gym-users" << QByteArray(R"([{"number":101}])") << 200;
}

// A load that fails leaves the rows of the last good one and tells the user nothing. The page that
// loaded them is destroyed before the second is built, so the rows must be held outside the page.
void TestGymPages::undecodableListKeepsRows()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    std::unique_ptr<QWidget> first(PageTable::instance().build({page, {}}));
    auto *list = qobject_cast<ListPage *>(first.get());
    // The smallest list here has three rows, so this count means the first load is in, whichever
    // page the row names.
    QTRY_VERIFY(list->table()->model()->rowCount() >= 3);
    const QStringList before = columnTexts(list->table(), 0);
    first.reset();

    service()->reply("GET", path, status, body);
    std::unique_ptr<QWidget> second(PageTable::instance().build({page, {}}));
    list = qobject_cast<ListPage *>(second.get());
    // The first visit made request one; waiting for the second makes sure that the failing reply
    // was really asked for.
    QVERIFY(service()->waitForRequests("GET", path, 2));
    // Nothing on the page changes when the load fails, so there is no condition to wait for; the
    // traffic has to come to rest before the rows are compared.
    settle(*service());
    QCOMPARE(columnTexts(list->table(), 0), before);
    QVERIFY(Notifications::history().isEmpty());
}

void TestGymPages::deleteClosesAtOnceAndNothingReloads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("path");
    QTest::newRow("gym") << "AllGympage"
                         << "/api/gyms"
                         << "/api/gyms/1";
    // Row 0 is what gets deleted, so each path ends in the id of the first entry: gym 1, charge 7,
    // user 21.
    QTest::newRow("charge") << "AllGymChargepage"
                            << "/api/gym-charges"
                            << "/api/gym-charges/7";
    QTest::newRow("user") << "AllGymUserpage"
                          << "/api/gym-users"
                          << "/api/gym-users/21";
}

// Asks twice to delete row 0, first answering no and then yes. The delayed reply leaves a gap in
// which the alert is already closed and no notification has come yet.
void TestGymPages::deleteClosesAtOnceAndNothingReloads()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, path);

    std::unique_ptr<QWidget> widget(PageTable::instance().build({page, {}}));
    auto *listPage = qobject_cast<ListPage *>(widget.get());
    QTRY_VERIFY(listPage->table()->model()->rowCount() >= 3);
    const int rows = listPage->table()->model()->rowCount();
    service()->reply("DELETE", path, 200, R"({"message":"Deleted"})", delayed(300));

    // "Cancel" sends nothing.
    AlertSeam::setNextAnswer(false);
    // The signal is sent as the table would send it on a click; the answer must be set beforehand,
    // as the alert takes it when it opens.
    Q_EMIT listPage->table()->deleteClicked(0);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());

    AlertSeam::setNextAnswer(true);
    Q_EMIT listPage->table()->deleteClicked(0);
    // The cancelled alert counts as well, so the second one makes two.
    QCOMPARE(AlertSeam::history().size(), 2);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply arrives.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // Two alerts but a single DELETE: this is what shows that the cancelled one sent nothing.
    QCOMPARE(service()->requests("DELETE", path).size(), 1);
    QCOMPARE(service()->requests("GET", list).size(), 1);
    // The deleted row stays until the list is opened again.
    QCOMPARE(listPage->table()->model()->rowCount(), rows);
}

// ---- The gym forms --------------------------------------------------------------------------

void TestGymPages::newGymForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("gymType"); // empty: no pick
    QTest::addColumn<QString>("trainer");
    QTest::addColumn<QString>("ac");
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent

    // Only the type is required. Name and capacity go out empty, and a trainer or ac that was
    // never picked goes out as 0, the same as "Not Available".
    QTest::newRow("only Female chosen")
        << ""
        << ""
        << "Female"
        << ""
        << "" << QStringList {"name=", "capacity=", "type=Female", "trainer=0", "ac=0"};
    // "3a" is sent as typed: the form does not check that the capacity is a number.
    QTest::newRow("trainer not available, ac available")
        << "Iron Den"
        << "3a"
        << "Combain"
        << "Not Available"
        << "Available"
        << QStringList {"name=Iron Den", "capacity=3a", "type=Combain", "trainer=0", "ac=1"};
    QTest::newRow("trainer available")
        << "Core"
        << "9"
        << "Male"
        << "Available"
        << "" << QStringList {"name=Core", "capacity=9", "type=Male", "trainer=1", "ac=0"};
    // Without a type nothing is sent, however complete the rest is.
    QTest::newRow("no type") << "Core"
                             << "9"
                             << ""
                             << "Available"
                             << "Available" << QStringList {};
}

// Fills a new form, presses its button and checks either the one request sent or the line under
// the type field. On success it presses again, to show that the form neither empties nor locks
// itself after a save.
void TestGymPages::newGymForm()
{
    QFETCH(QString, name);
    QFETCH(QString, capacity);
    // This column must not be named `type`: QFETCH makes a local variable of that name, which
    // would hide the type() helper called below.
    QFETCH(QString, gymType);
    QFETCH(QString, trainer);
    QFETCH(QString, ac);
    QFETCH(QStringList, sent);

    NewGymPage page;
    // Nothing to load: the form shows at once.
    QVERIFY(!page.isLoading());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Gym");
    QCOMPARE(page.saveButton()->button()->text(), "Save");
    QCOMPARE(page.typeField()->options().hinttext, "Selete Gender");
    QCOMPARE(menuItems(page.typeField()), (QStringList {"Male", "Female", "Combain"}));
    QCOMPARE(menuItems(page.trainerField()), (QStringList {"Available", "Not Available"}));
    QCOMPARE(page.acField()->name(), "Air Condition");
    // No drop-down starts with a choice, so the fields sent for an unpicked one come from the
    // form's own defaults.
    for (DropdownTextFrom *field : {page.typeField(), page.trainerField(), page.acField()})
        QCOMPARE(field->currentChoice(), std::nullopt);

    type(page.nameField(), name);
    type(page.capacityField(), capacity);
    if (!gymType.isEmpty())
        QVERIFY(pick(page.typeField(), gymType));
    if (!trainer.isEmpty())
        QVERIFY(pick(page.trainerField(), trainer));
    if (!ac.isEmpty())
        QVERIFY(pick(page.acField(), ac));
    service()->reply("POST", "/api/gyms", 200, R"({"message":"Gym Created"})");
    press(&page);
    // Waits for quiet, not for a request, because in the "no type" row no request may come.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/gyms");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
        // The refusal appears under the field itself and not as a notification.
        QCOMPARE(errorLine(&page, page.typeField()), "Select Type");
        return;
    }
    QCOMPARE(posts.size(), 1);
    QCOMPARE(sentFields(posts.first()), sent);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Gym Created"});
    // The form keeps its entries; another press creates another gym.
    QCOMPARE(page.nameField()->text(), name);
    press(&page);
    // Two counts the first press as well, so this waits for the second one.
    QVERIFY(service()->waitForRequests("POST", "/api/gyms", 2));
    settle(*service());
    // The page never asks for the list, neither when it opens nor after either save.
    QCOMPARE(service()->requests("GET", "/api/gyms").size(), 0);
}

void TestGymPages::gymEditorSendsItsGymBack_data()
{
    // An index into the fixture, not an id: 0 is gym 1.
    QTest::addColumn<int>("gym");
    QTest::addColumn<QString>("capacityField");
    QTest::addColumn<QStringList>("choices"); // type, trainer, air condition
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("trainer 0, ac 1")
        << 0 << "30" << QStringList {"Male", "Not Available", "Available"}
        << QStringList {
               "name=Iron Den", "capacity=30", "type=Male", "trainer=0", "ac=1", "_method=put"};
    // Absent flags open as "Available" and are sent back as 1, so saving an untouched editor
    // writes values the gym did not have. An absent capacity opens as an empty field, though the
    // list shows it as "null".
    QTest::newRow("flags and capacity absent")
        << 1 << "" << QStringList {"Female", "Available", "Available"}
        << QStringList {
               "name=Pulse", "capacity=", "type=Female", "trainer=1", "ac=1", "_method=put"};
    // The editor sends an empty type, while the form for a new gym would stop and ask for one.
    QTest::newRow("type absent") << 2 << "12" << QStringList {"", "Available", "Not Available"}
                                 << QStringList {"name=Core", "capacity=12", "type=", "trainer=1",
                                        "ac=0", "_method=put"};
    QTest::newRow("name absent") << 3 << "5" << QStringList {"Male", "Available", "Available"}
                                 << QStringList {"name=", "capacity=5", "type=Male", "trainer=1",
                                        "ac=1", "_method=put"};
}

// Opens the editor on one gym, changes nothing and presses "Update". What is sent must then follow
// from the gym alone, with the defaults for what it lacks.
void TestGymPages::gymEditorSendsItsGymBack()
{
    QFETCH(int, gym);
    QFETCH(QString, capacityField);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, sent);

    // The gym travels inside the QVariant, so the editor has nothing to load before it can show
    // its fields.
    std::unique_ptr<QWidget> widget(
        PageTable::instance().build({"UpdategymPAge", QVariant::fromValue(gymAt(gym))}));
    auto *page = qobject_cast<UpdategymPAge *>(widget.get());
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Gym");
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QCOMPARE(page->capacityField()->text(), capacityField);
    QCOMPARE((QStringList {page->typeField()->currentChoice().value_or("<none>"),
                 page->trainerField()->currentChoice().value_or("<none>"),
                 page->acField()->currentChoice().value_or("<none>")}),
        choices);

    // The fixture's ids are one above their index: for index 2 the path is /api/gyms/3.
    const QString path = "/api/gyms/" + QString::number(gym + 1);
    service()->reply("POST", path, 200, R"({"message":"Gym Updated"})");
    press(page);
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QCOMPARE(sentFields(service()->lastRequest("POST", path)), sent);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Gym Updated"});
    // Nothing reloads.
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/gyms").size(), 0);
}

// ---- The charge forms -----------------------------------------------------------------------

void TestGymPages::chargeForms_data()
{
    QTest::addColumn<int>("charge"); // -1: the new form
    // "Iron Den#1" means the second row with that text; rows of one name are counted from 0, and
    // without a suffix the first is taken.
    QTest::addColumn<QString>("choice"); // empty: no pick; "#1": the second row of that name
    QTest::addColumn<QString>("typed"); // "-": leave the charge as it starts
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent

    QTest::newRow("two gyms of one name: the first picked")
        << -1 << "Iron Den"
        << "650" << QStringList {"gym_id=1", "charge=650"};
    // Gyms 1 and 5 are both "Iron Den". Sending 5 here shows that the form goes by the picked row;
    // a look-up by the shown name would find gym 1.
    QTest::newRow("two gyms of one name: the second picked")
        << -1 << "Iron Den#1"
        << "650" << QStringList {"gym_id=5", "charge=650"};
    // The charge is not required: only a missing gym stops the form.
    QTest::newRow("empty charge is sent") << -1 << "Pulse"
                                          << "" << QStringList {"gym_id=2", "charge="};
    QTest::newRow("no gym chosen") << -1 << ""
                                   << "650" << QStringList {};
    // Gym 5 is named "Iron Den" too: an untouched editor keeps the charge's own gym.
    QTest::newRow("editor untouched: its own gym")
        << 0 << ""
        << "-" << QStringList {"gym_id=1", "charge=500", "_method=put"};
    QTest::newRow("editor without a charge starts empty")
        << 1 << ""
        << "-" << QStringList {"gym_id=2", "charge=", "_method=put"};
    // Charge 9 belongs to gym 6, which the gym list does not have. The editor must send 6 back all
    // the same, or saving would lose the charge's gym.
    QTest::newRow("editor: its gym no longer listed is kept")
        << 2 << ""
        << "-" << QStringList {"gym_id=6", "charge=300", "_method=put"};
    // Once the user picks a gym, the pick wins over the one kept, and the charge stays as it was.
    QTest::newRow("editor: gone, then a pick")
        << 2 << "Core"
        << "-" << QStringList {"gym_id=3", "charge=300", "_method=put"};
}

// Runs the new form and the editor through the same steps, since both derive from
// GymChargeFormPage. Only the title, the path and the starting values depend on which of the two
// is open.
void TestGymPages::chargeForms()
{
    QFETCH(int, charge);
    QFETCH(QString, choice);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);

    std::unique_ptr<GymChargeFormPage> page;
    if (charge < 0)
        page.reset(new NewGymChargePage);
    else
        page.reset(new UpdateGymCharge(chargeAt(charge)));
    // No spinner: the form shows at once and the gyms fill the drop-down when they arrive.
    QVERIFY(!page->isLoading());
    // Checked before the gyms arrive: the title does not depend on the load.
    QCOMPARE(page->titleBar()->titleLabel()->text(),
        charge < 0 ? "New Gym Charge" : "Update Gym Charge");
    QCOMPARE(page->gymField()->options().hinttext, "Selete Gym");
    // The gym without a name is not offered.
    QTRY_COMPARE(
        menuItems(page->gymField()), (QStringList {"Iron Den", "Pulse", "Core", "Iron Den"}));
    // Holds for charge 9 too: its "Closed Gym" is shown as the choice although the menu, just
    // compared, has no such row.
    if (charge >= 0)
        QCOMPARE(page->gymField()->currentChoice(), chargeAt(charge).name);
    if (!choice.isEmpty())
        QVERIFY(pickRow(page->gymField(), choice));
    // "-" leaves the field alone, which differs from an empty text: that one would clear a charge
    // the editor had filled in.
    if (typed != "-")
        type(page->chargeField(), typed);

    // For index 2 this gives /api/gym-charges/9, the id of the third charge in the fixture.
    const QString path = charge < 0 ? QStringLiteral("/api/gym-charges")
                                    : "/api/gym-charges/" + QString::number(7 + charge);
    service()->reply("POST", path, 200, R"({"message":"Charge Saved"})");
    press(page.get());
    // Some rows expect no request, so the test waits for quiet and counts afterwards.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", path);
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
        QCOMPARE(errorLine(page.get(), page->gymField()), "Select Gym");
    } else {
        QCOMPARE(posts.size(), 1);
        QCOMPARE(sentFields(posts.first()), sent);
        QTRY_COMPARE(notificationTexts(), QStringList {"floating: Charge Saved"});
    }
    // The one load is what filled the menu; saving adds none, and the list of charges is not asked
    // for at all.
    QCOMPARE(service()->requests("GET", "/api/gyms").size(), 1);
    QCOMPARE(service()->requests("GET", "/api/gym-charges").size(), 0);
}

// ---- The gym user form ----------------------------------------------------------------------

void TestGymPages::gymUserFormWaitsForRoomsThenGyms()
{
    // A held reply waits in the service until release(), so the test can look at the form between
    // the two loads for as long as it needs.
    ReplyOptions held;
    held.held = true;
    service()->reply("GET", "/api/booked-room", 200, rooms, held);
    service()->reply("GET", "/api/gyms", 200, gyms, held);

    NewGymUserPage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Gym User");
    QVERIFY(page.isLoading());
    // The page's spinner and the provider's busy state are two things, and both must be on from
    // the start.
    QVERIFY(Registry::instance().get<GymUserProvider>()->isBusy());
    QVERIFY(service()->waitForRequests("GET", "/api/booked-room", 1));
    // Gives a request for the gyms sent too early the time to arrive; without this the zero below
    // could just mean that it was checked too soon.
    settle(*service());
    // The gyms are asked for only once the booked rooms have answered.
    QCOMPARE(service()->requests("GET", "/api/gyms").size(), 0);
    QCOMPARE(service()->release("GET", "/api/booked-room"), 1);
    QVERIFY(service()->waitForRequests("GET", "/api/gyms", 1));
    // The rooms alone are not enough: the form stays hidden until both lists are in.
    QVERIFY(page.isLoading());
    QCOMPARE(service()->release("GET", "/api/gyms"), 1);
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.isUnavailable());
    // Waited for separately, so the test does not depend on the page and the provider finishing in
    // the same moment.
    QTRY_VERIFY(!Registry::instance().get<GymUserProvider>()->isBusy());
    // A room without a number and a gym without a name are not offered.
    QCOMPARE(menuItems(page.roomField()), (QStringList {"101", "204", "204"}));
    QCOMPARE(menuItems(page.gymField()), (QStringList {"Iron Den", "Pulse", "Core", "Iron Den"}));
    QCOMPARE(page.roomField()->options().hinttext, "Selete Room");
    QCOMPARE(page.gymField()->options().hinttext, "Selete Gym");
}

void TestGymPages::gymUserLookupThatFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("earlierLists");
    // Four failures and one refusal after an earlier load, for each of the two lists: ten rows.
    for (const char *path : {"/api/booked-room", "/api/gyms"}) {
        for (const char *failure : {"refused", "no reply", "not JSON", "undecodable"})
            QTest::addRow("%s, %s", path, failure) << path << failure << false;
        QTest::addRow("%s, refused after an earlier load", path) << path << "refused" << true;
    }
}

// Breaks one of the two loads and leaves the other good. The form must stop loading, say which
// list is missing and refuse to send, and it must do so even if an earlier form had loaded both
// lists.
void TestGymPages::gymUserLookupThatFails()
{
    QFETCH(QString, path);
    QFETCH(QString, failure);
    QFETCH(bool, earlierLists);

    // This form still gets the good replies from init(), and it is destroyed at the end of the
    // block, before the failure is set up.
    if (earlierLists) {
        NewGymUserPage first;
        QTRY_VERIFY(!first.isLoading());
        QVERIFY(!first.isUnavailable());
    }
    // Is 1 if the earlier form ran and 0 otherwise, so the check below compares with this count
    // and not with zero.
    const int gymRequestsBefore = service()->requests("GET", "/api/gyms").size();
    // "refused" has no branch of its own and ends in the last one, a 500 with a readable body.
    if (failure == "no reply")
        service()->drop("GET", path);
    else if (failure == "not JSON")
        service()->replyNotJson("GET", path);
    else if (failure == "undecodable")
        service()->reply("GET", path, 200, R"([{"id":"1"}])");
    else
        service()->reply("GET", path, 500, R"({"message":"Server Error"})");

    NewGymUserPage page;
    QVERIFY(page.isLoading());
    // Every ending of the look-up takes the spinner down.
    QTRY_VERIFY(!page.isLoading());
    QTRY_VERIFY(!Registry::instance().get<GymUserProvider>()->isBusy());
    // Also after an earlier form loaded the lists: what it loaded may be out of date.
    QVERIFY(page.isUnavailable());
    // The label names the list that failed, which also shows that a failing gym load is not put
    // down to the rooms.
    QCOMPARE(page.unavailableLabel()->text(),
        path == "/api/gyms" ? "The gyms could not be loaded."
                            : "The booked rooms could not be loaded.");
    // The label on the page is the only message; no notification is added to it.
    QVERIFY(Notifications::history().isEmpty());
    settle(*service());
    // A failed booked-room load asks for no gyms.
    if (path == "/api/booked-room")
        QCOMPARE(service()->requests("GET", "/api/gyms").size(), gymRequestsBefore);
    // Nothing is sent from a form that is not shown.
    press(&page);
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/gym-users").size(), 0);
}

void TestGymPages::gymUserChoices_data()
{
    QTest::addColumn<QString>("room"); // empty: no pick; "#1": the second row of that text
    QTest::addColumn<QString>("gym");
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent
    QTest::addColumn<QString>("roomError");
    QTest::addColumn<QString>("gymError");

    // Rooms 12 and 14 are both numbered "204", so only the id sent tells which one was picked.
    QTest::newRow("two rooms of one number: the first picked")
        << "204"
        << "Pulse" << QStringList {"gym_id=2", "room_id=12"} << ""
        << "";
    QTest::newRow("two rooms of one number: the second picked")
        << "204#1"
        << "Pulse" << QStringList {"gym_id=2", "room_id=14"} << ""
        << "";
    QTest::newRow("two gyms of one name: the second picked")
        << "101"
        << "Iron Den#1" << QStringList {"gym_id=5", "room_id=11"} << ""
        << "";
    QTest::newRow("no room") << ""
                             << "Core" << QStringList {} << "Select Room"
                             << "";
    QTest::newRow("no gym") << "101"
                            << "" << QStringList {} << ""
                            << "Select Gym";
    // Both lines appear after one press: the check does not stop at the first missing choice.
    QTest::newRow("neither") << ""
                             << "" << QStringList {} << "Select Room"
                             << "Select Gym";
}

void TestGymPages::gymUserChoices()
{
    QFETCH(QString, room);
    QFETCH(QString, gym);
    QFETCH(QStringList, sent);
    QFETCH(QString, roomError);
    QFETCH(QString, gymError);

    NewGymUserPage page;
    // The menus are empty until the look-up has ended, so no row can be picked before.
    QTRY_VERIFY(!page.isLoading());
    if (!room.isEmpty())
        QVERIFY(pickRow(page.roomField(), room));
    if (!gym.isEmpty())
        QVERIFY(pickRow(page.gymField(), gym));
    service()->reply("POST", "/api/gym-users", 200, R"({"message":"Gym User Created"})");
    press(&page);
    // Quiet is awaited because half of the rows expect no request at all.
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/gym-users");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
    } else {
        QCOMPARE(posts.size(), 1);
        QCOMPARE(sentFields(posts.first()), sent);
        QTRY_COMPARE(notificationTexts(), QStringList {"floating: Gym User Created"});
        // The choices stay; no list is loaded again.
        QCOMPARE(page.roomField()->currentChoice(), room.section('#', 0, 0));
        QCOMPARE(service()->requests("GET", "/api/gym-users").size(), 0);
        // The one load is the form's own look-up from when it opened.
        QCOMPARE(service()->requests("GET", "/api/booked-room").size(), 1);
    }
    // Checked for sent and unsent forms alike: an empty text means no line is shown, so a complete
    // form must show no error either.
    QCOMPARE(errorLine(&page, page.roomField()), roomError);
    QCOMPARE(errorLine(&page, page.gymField()), gymError);
}

// ---- One press, one request -----------------------------------------------------------------

void TestGymPages::pressWhileSendingSendsNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("new gym") << "NewGymPage";
    QTest::newRow("new charge") << "NewGymChargePage";
    QTest::newRow("new gym user") << "NewGymUserPage";
}

// Presses twice while the first reply is still 300 ms away, and expects one request. Each form
// needs its required choices first, as an incomplete one would send nothing for another reason.
void TestGymPages::pressWhileSendingSendsNothing()
{
    QFETCH(QString, form);

    std::unique_ptr<QWidget> widget(PageTable::instance().build({form, {}}));
    auto *page = qobject_cast<FormPage *>(widget.get());
    QVERIFY(page);
    QString path;
    // The page was built by name, so its class decides which fields to fill and which path to
    // watch.
    if (auto *gymPage = qobject_cast<NewGymPage *>(page)) {
        QVERIFY(pick(gymPage->typeField(), "Male"));
        path = "/api/gyms";
    } else if (auto *chargePage = qobject_cast<NewGymChargePage *>(page)) {
        // The charge form shows before its gyms are in, so a filled menu is the sign that a pick
        // is possible.
        QTRY_VERIFY(!menuItems(chargePage->gymField()).isEmpty());
        QVERIFY(pick(chargePage->gymField(), "Core"));
        path = "/api/gym-charges";
    } else {
        auto *userPage = qobject_cast<NewGymUserPage *>(page);
        // This form is hidden while it loads, so the end of loading is awaited and not the menu.
        QTRY_VERIFY(!userPage->isLoading());
        QVERIFY(pick(userPage->roomField(), "101"));
        QVERIFY(pick(userPage->gymField(), "Core"));
        path = "/api/gym-users";
    }
    // Refused, so that every form stays as it is.
    service()->reply("POST", path, 422, R"({"error":"Taken"})", delayed(300));
    press(page);
    press(page);
    QVERIFY(service()->waitForRequests("POST", path, 1));
    // The notification marks the end of the first send; counting earlier could miss a second
    // request that was merely queued.
    QTRY_VERIFY(notificationTexts().contains("floating: Taken"));
    settle(*service());
    QCOMPARE(service()->requests("POST", path).size(), 1);
    // After the reply a press sends again.
    press(page);
    // Shows that the block ends with the reply, so a refused form can be sent again without being
    // reopened.
    QVERIFY(service()->waitForRequests("POST", path, 2));
}

void TestGymPages::aSendThatWaitsShowsItAndIsSentOnlyOnceConfirmed_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("status"); // of the answer the service gives after its wait; 0: dropped
    // Two forms and four answers make eight rows.
    for (const char *form : {"NewGymPage", "NewGymChargePage"}) {
        for (const int status : {500, 422, 0, 200})
            QTest::addRow("%s, %d", form, status) << form << status;
    }
}

// The clerk fills the form and presses Enter; the service takes its time (the reply is held).
// Meanwhile the button shows its spinner, as on every form, and a second Enter sends nothing
// and says nothing of a send not confirmed. Refused or lost, no "Already sent" stands and Enter
// sends again; confirmed (200), an Enter with nothing changed says "Already sent".
void TestGymPages::aSendThatWaitsShowsItAndIsSentOnlyOnceConfirmed()
{
    // The form's name; both forms here are FormPages, which is what the rest of the test relies
    // on.
    QFETCH(QString, form);
    QFETCH(int, status);

    std::unique_ptr<QWidget> widget(PageTable::instance().build({form, {}}));
    auto *page = qobject_cast<FormPage *>(widget.get());
    QVERIFY(page);
    // The page has to be shown at a real size: isVisible() is false for children of a hidden
    // window, and key presses need a window that can take focus.
    page->resize(1000, 700);
    page->show();
    QString path;
    // The field that receives "850": the name on the gym form, the charge on the other. Both
    // accept it as plain text.
    TextFromPage *typed = nullptr;
    if (auto *gymPage = qobject_cast<NewGymPage *>(page)) {
        QVERIFY(pick(gymPage->typeField(), "Male"));
        typed = gymPage->nameField();
        path = "/api/gyms";
    } else {
        auto *chargePage = qobject_cast<NewGymChargePage *>(page);
        QTRY_VERIFY(!menuItems(chargePage->gymField()).isEmpty());
        QVERIFY(pick(chargePage->gymField(), "Core"));
        typed = chargePage->chargeField();
        path = "/api/gym-charges";
    }
    // The list closed, the form's window takes the keys again.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
    // A click puts the focus into the field, and the wait after it makes sure the keys go there
    // and not to the drop-down used just before.
    QTest::mouseClick(typed->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), typed->lineEdit());
    // Held in all rows, so the waiting state lasts until release(). Status 0 is no HTTP status:
    // the 200 passed in its place goes unused, as the reply is dropped.
    service()->reply("POST", path, status == 0 ? 200 : status,
        status == 200 ? R"({"message":"Saved"})" : R"({"error":"Not now"})",
        {.held = true, .drop = status == 0});
    // Counts anew at each call, which is what lets QTRY_COMPARE poll it.
    const auto sent = [&] { return service()->requests("POST", path).size(); };
    // Searches every top-level window, so it does not matter which one holds the notice. A label
    // that exists but is hidden does not count as shown.
    const auto notice = []() -> QLabel * {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (QLabel *label : top->findChildren<QLabel *>(QStringLiteral("heldBackNotice"))) {
                if (label->isVisible())
                    return label;
            }
        }
        return nullptr;
    };
    BusyButton *save = page->saveButton();

    keys(page, QStringLiteral("850 Enter"));
    QTRY_COMPARE(sent(), 1);
    // Waiting: the button shows it, and the second Enter, 0.8 s on, sends nothing and says
    // nothing of "sent".
    QTRY_VERIFY(save->spinner()->isVisible() && !save->button()->isVisible());
    keys(page, QStringLiteral("Enter"));
    // The reply is still held here, so what comes to rest is only a request that the second Enter
    // might have started.
    settle(*service());
    QCOMPARE(sent(), 1);
    QVERIFY2(!notice(), "\"Already sent\" before the service confirmed it");

    // Lets the one waiting answer go; up to here the form could not know whether its send had
    // worked.
    QCOMPARE(service()->release("POST", path), 1);
    QTRY_VERIFY(save->button()->isVisible() && !save->spinner()->isVisible());
    // Each of the four endings must tell the user something, a dropped connection included.
    QTRY_VERIFY(!notificationTexts().isEmpty());
    // The third Enter, with the fields unchanged since the first. What it does depends on the
    // answer just released.
    keys(page, QStringLiteral("Enter"));
    if (status != 200) {
        // Nothing stands sent: Enter sends again.
        QVERIFY(!notice());
        // Two counts the first send too: the refused or lost one does not hold this one back.
        QTRY_COMPARE(sent(), 2);
        QVERIFY(!notice());
        return;
    }
    QTRY_VERIFY(notice());
    QCOMPARE(notice()->text(), "Already sent. Change a value, or click to send it again.");
    settle(*service());
    // The notice took the place of a second request, so the count has not moved.
    QCOMPARE(sent(), 1);
}

// ---- The menu's names -----------------------------------------------------------------------

void TestGymPages::menuNamesOpenPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("className");
    // For these six pages the name in the table is also the class name, so one text serves as both
    // name and expectation.
    for (const char *page : {"NewGymPage", "AllGympage", "NewGymChargePage", "AllGymChargepage",
             "NewGymUserPage", "AllGymUserpage"})
        QTest::newRow(page) << page << QVariant() << page;
    QTest::newRow("UpdategymPAge")
        << "UpdategymPAge" << QVariant::fromValue(gymAt(0)) << "UpdategymPAge";
    // An editor opened with a number in place of a gym must not be built; a plain QLabel comes
    // back, so the caller still gets a widget.
    QTest::newRow("UpdategymPAge without its gym") << "UpdategymPAge" << QVariant(1) << "QLabel";
    QTest::newRow("UpdateGymCharge")
        << "UpdateGymCharge" << QVariant::fromValue(chargeAt(0)) << "UpdateGymCharge";
    // A gym is a valid argument for the other editor but not for this one: the type inside the
    // QVariant is checked, not just whether something was passed.
    QTest::newRow("UpdateGymCharge with a gym")
        << "UpdateGymCharge" << QVariant::fromValue(gymAt(0)) << "QLabel";
}

void TestGymPages::menuNamesOpenPages()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(QString, className);
    std::unique_ptr<QWidget> page(PageTable::instance().build({name, argument}));
    // The meta-object gives the class of the object actually built, although the pointer is only a
    // QWidget.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
}

// Starts a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TestGymPages)
#include "tst_gympages.moc"
