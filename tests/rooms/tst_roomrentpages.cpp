/*
 * Drives the room rent list, the new-rent form and the update form against a scripted service, and
 * checks what the widgets show, which requests go out and what the user is told. Each test row
 * starts with a new Kit holding successful replies for the GET paths; a test replaces the replies
 * it cares about before it opens a page. The open helpers run the event loop until loading ends,
 * then the test acts through the widgets and compares the recorded requests. Pages share holders
 * through the Registry, so a second page in one test can meet data loaded by the first, and
 * several tests rely on that.
 */
#include "roomrentstestkit.h"

#include "rooms/allroomrent.h"
#include "rooms/allroomrentpage.h"
#include "rooms/editroomrentspage.h"
#include "rooms/newroomrentprovider.h"
#include "rooms/newroomrentspage.h"
#include "ui/crud.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QToolButton>

using namespace roomstest;
using namespace rentstest;

namespace {

QByteArray bodyOf(TestService &service, const QByteArray &method, const QString &path, int i = 0)
{
    const QList<RecordedRequest> list = service.requests(method, path);
    return i < list.size() ? list.at(i).body : QByteArray("<none>");
}

// Presses the real button inside the save widget, so the test takes the same route as a user and
// depends on the button being wired to the save code.
void click(FormPage *page)
{
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots as tests, once per row of the matching _data slot, with init()
// before and cleanup() after each row. A slot whose name ends in _data only supplies rows.
class TestRoomRentPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Sets up replies for GET requests only; a test that saves or deletes adds its own POST or
    // DELETE reply where the answer matters. Tests count on a later reply or script call for the
    // same path taking over from the one given here.
    void init()
    {
        kit_ = std::make_unique<Kit>();
        kit_->service->reply("GET", "/api/rooms", 200, fiveRooms);
        kit_->service->reply("GET", "/api/rents/type", 200, threeTypes);
        kit_->service->reply("GET", "/api/room-rents", 200, twoRents);
        kit_->service->reply("GET", "/api/room-rents/1", 200, rent1);
        kit_->service->reply("GET", "/api/room-rents/2", 200, rent2);
    }
    // Runs after a failed row too, since a failing check only returns from the test function. The
    // pages are locals of the tests, so they are destroyed before the kit goes.
    void cleanup() { kit_.reset(); }

    void listShowsRents();
    void listFailureKeepsRows_data();
    void listFailureKeepsRows();
    void editOpensUpdateForm();
    void updateDescriptor_data();
    void updateDescriptor();
    void deleteSendsOnceAndReloads_data();
    void deleteSendsOnceAndReloads();

    void newFormShowsWhenFirstLoadEnds_data();
    void newFormShowsWhenFirstLoadEnds();
    void createSendsChosenValues_data();
    void createSendsChosenValues();
    void createReplies_data();
    void createReplies();
    void emptyRentSendsNothing_data();
    void emptyRentSendsNothing();

    void updateFormPrefillsFromItsRent();
    void updateSendsFormValues_data();
    void updateSendsFormValues();
    void updateReplies_data();
    void updateReplies();
    void anotherRentIsNeverOffered_data();
    void anotherRentIsNeverOffered();
    void updateChainFailure_data();
    void updateChainFailure();
    void backArrowShowsPreviousPage();

private:
    // These are plain member functions, not slots, so Qt Test does not run them as tests. A page
    // that does not finish loading in time comes back as null, which is why callers check the
    // result before using it.
    std::unique_ptr<AllroomRentPage> openList();
    std::unique_ptr<NewRoomrentsPage> openNew();
    std::unique_ptr<EditRoomrentsPage> openEdit(qint64 id);

    // Made by init() and dropped by cleanup(), so it is set throughout a test body and the tests
    // use it unchecked.
    std::unique_ptr<Kit> kit_;
};

// The wait ends when the page is no longer busy, whether the load worked or failed, so a returned
// page does not prove that the list arrived.
std::unique_ptr<AllroomRentPage> TestRoomRentPages::openList()
{
    auto page = std::make_unique<AllroomRentPage>();
    if (!QTest::qWaitFor([&] { return !page->isBusy(); }))
        page.reset(); // the spinner stayed: the caller's QVERIFY(page) fails
    return page;
}

// The end of loading is not enough here, because the form shows as soon as the first of its two
// loads ends. Waiting for both lists lets callers pick a room and a type at once. It also means
// that a failed or empty list makes this helper time out and return null.
std::unique_ptr<NewRoomrentsPage> TestRoomRentPages::openNew()
{
    auto page = std::make_unique<NewRoomrentsPage>();
    if (!QTest::qWaitFor([&] {
            return !page->isLoading() && !page->roomField()->options().items.isEmpty()
                && !page->typeField()->options().items.isEmpty();
        }))
        page.reset();
    return page;
}

// Waits only for loading to end, which also happens when a step of the chain fails. Callers that
// script a failure therefore still get a page and must look at hasRent() or isUnavailable()
// themselves.
std::unique_ptr<EditRoomrentsPage> TestRoomRentPages::openEdit(qint64 id)
{
    auto page = std::make_unique<EditRoomrentsPage>(id);
    if (!QTest::qWaitFor([&] { return !page->isLoading(); }))
        page.reset();
    return page;
}

// ---- List page ------------------------------------------------------------------------------

void TestRoomRentPages::listShowsRents()
{
    // Built by hand instead of through openList(), since the busy state can only be seen before
    // the event loop has delivered the reply.
    auto page = std::make_unique<AllroomRentPage>();
    QVERIFY(page->isBusy());
    // isVisibleTo() tells whether the widget would be seen if the page were shown, so the check
    // works although this test does not show the page.
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QVERIFY(page->titleBar()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));

    QCOMPARE(page->titleBar()->titleLabel()->text(), "All Room Rent Page");
    QVERIFY(!page->titleBar()->backButton());
    DataTable *table = page->table();
    QStringList headers;
    // Walks the columns the model reports, so an extra or missing column fails the comparison as
    // well as a changed title.
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList {"Room", "Rent Type", "Rent", "Action"}));
    QCOMPARE(columnTexts(table, 0), (QStringList {"101", "201"}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"Regular", ""})); // no type: empty
    QCOMPARE(columnTexts(table, 2), (QStringList {"1500", "5200"}));
    // Reads the alignment from the first row. A column that sets no alignment gives an empty
    // variant, which reads as 0.
    const auto alignment = [table](int column) {
        return Qt::Alignment(table->model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
    };
    // The mask drops the vertical flags, so the rent column must be centred horizontally and
    // nothing else. The room column below need only lack the centre flag, which a value of 0
    // satisfies.
    QCOMPARE(alignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(!(alignment(0) & Qt::AlignHCenter));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    QCOMPARE(table->tableModel()->actions(),
        (QList<TableAction> {TableAction::Edit, TableAction::Delete}));
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomRentPages::listFailureKeepsRows_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("status 422") << Outcome::ErrorsObject;
    QTest::newRow("200, undecodable") << Outcome::Undecodable;
    QTest::newRow("200, not JSON") << Outcome::NotJson;
    QTest::newRow("no reply") << Outcome::NoReply;
}

void TestRoomRentPages::listFailureKeepsRows()
{
    QFETCH(Outcome, outcome);

    // This first visit loads the list with the normal reply and fills the shared holder. Its page
    // is destroyed at the end of the statement, so the rows seen later come from the holder. The
    // failing reply must be scripted after it, or there would be no earlier rows to keep.
    QVERIFY(openList());
    script(*kit_->service, "GET", "/api/room-rents", outcome);
    auto page = openList(); // leaves its loading state whatever the outcome
    QVERIFY(page);
    // The holder keeps the earlier visit's rows, but the page does not pass them off as the
    // answer: it says the list could not be loaded.
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"101", "201"}));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QVERIFY(page->loadFailure()->isVisibleTo(page.get()));
    QVERIFY(Notifications::history().isEmpty());

    // refreshdata, too, keeps the rows and brings no spinner.
    page->refreshdata();
    // Checked before the event loop runs again, while the new request cannot have been answered,
    // so a spinner started by refreshdata() would be noticed here.
    QVERIFY(!page->isBusy());
    // Two visits and one refresh make three loads. The check asks for at least three because a
    // dropped GET may be sent more than once.
    QTRY_VERIFY(kit_->service->requests("GET", "/api/room-rents").size() >= 3);
    QTest::qWait(0);
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"101", "201"}));
}

void TestRoomRentPages::editOpensUpdateForm()
{
    auto page = openList();
    QVERIFY(page);
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    // The signal carries a row, not a rent id: row 1 is the second rent of the list, whose id is
    // 2. Sending the row on as the id would open rent 1.
    Q_EMIT page->table()->editClicked(1);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown, (PageDescriptor {"EditRoomrentsPage", QVariant(qint64(2))}));

    // Builds the form from the very descriptor the list produced, so the page name and the
    // argument type must suit the page table. The widget has no parent here, so the pointer owns
    // it.
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *edit = qobject_cast<EditRoomrentsPage *>(built.get());
    QVERIFY(edit);
    QCOMPARE(edit->id(), 2);
    QTRY_VERIFY(!edit->isLoading());
    // The list shows 5200 in this row, while the single-rent reply for id 2 says 1500. Seeing 1500
    // proves that the form uses its own load and not the list's row.
    QCOMPARE(edit->rentField()->text(), "1500");
}

void TestRoomRentPages::updateDescriptor_data()
{
    // Only whole-number types open the form. The text "1" and the fraction 1.5 could both be
    // converted to a number by QVariant, and these rows pin down that such a conversion is not
    // accepted.
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("opens");
    QTest::newRow("qint64") << QVariant(qint64(1)) << true;
    QTest::newRow("int") << QVariant(1) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("fraction") << QVariant(1.5) << false;
    QTest::newRow("none") << QVariant() << false;
}

void TestRoomRentPages::updateDescriptor()
{
    QFETCH(QVariant, argument);
    QFETCH(bool, opens);
    std::unique_ptr<QWidget> built(PageTable::instance().build({"EditRoomrentsPage", argument}));
    // A refused argument still gives a widget, just not the update form, so the cast on the next
    // line is what tells the two cases apart.
    QVERIFY(built);
    QCOMPARE(qobject_cast<EditRoomrentsPage *>(built.get()) != nullptr, opens);
    if (!opens) {
        // Gives a request queued by the constructor the chance to go out before the count. No
        // other page is opened in this test, so the total must be exactly zero.
        QTest::qWait(0);
        QCOMPARE(kit_->service->requestCount(), 0);
    }
}

void TestRoomRentPages::deleteSendsOnceAndReloads_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("deleted") << Outcome::Ok;
    QTest::newRow("refused") << Outcome::ErrorsText;
    QTest::newRow("not JSON") << Outcome::NotJsonError;
    QTest::newRow("no reply") << Outcome::NoReply;
}

void TestRoomRentPages::deleteSendsOnceAndReloads()
{
    QFETCH(Outcome, outcome);

    auto page = openList();

    QVERIFY(page);
    // The path ends in 2 because row 1 of the list holds the rent with id 2, the same mapping as
    // for editing.
    script(*kit_->service, "DELETE", "/api/room-rents/2", outcome);
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    // The three presses follow one another without the event loop running between them, so the
    // first delete cannot have been answered yet. The later presses must be ignored while it is
    // pending.
    alert->pressOk();
    alert->pressOk();
    alert->pressOk();

    // Whatever the outcome: the list loads again and the alert closes. Nothing is shown but that
    // the delete was refused or, without a reply, that whether the rent went is not known.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/room-rents").size(), 2);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    if (outcome != Outcome::NoReply) // a dropped GET/DELETE may be resent by the network layer
        QCOMPARE(kit_->service->requests("DELETE", "/api/room-rents/2").size(), 1);
    const RecordedRequest r = kit_->service->requests("DELETE", "/api/room-rents/2").first();
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(notificationTexts(), toldOf(outcome, true));
    QVERIFY(!page->isBusy());
}

// ---- New-rent form --------------------------------------------------------------------------

void TestRoomRentPages::newFormShowsWhenFirstLoadEnds_data()
{
    QTest::addColumn<QString>("slow"); // the path of the load that ends second
    QTest::addColumn<bool>("hang"); // the second load never ends while the test looks
    QTest::addColumn<Outcome>("outcome"); // how the first one ends

    QTest::newRow("types first, rooms never") << "/api/rooms" << true << Outcome::Ok;
    QTest::newRow("rooms first, types never") << "/api/rents/type" << true << Outcome::Ok;
    QTest::newRow("types fail first, rooms never") << "/api/rooms" << true << Outcome::ErrorsObject;
    QTest::newRow("rooms drop first, types never") << "/api/rents/type" << true << Outcome::NoReply;
    QTest::newRow("types first, rooms later") << "/api/rooms" << false << Outcome::Ok;
    QTest::newRow("rooms first, types later") << "/api/rents/type" << false << Outcome::Ok;
}

void TestRoomRentPages::newFormShowsWhenFirstLoadEnds()
{
    QFETCH(QString, slow);
    QFETCH(bool, hang);
    QFETCH(Outcome, outcome);

    // The path that is not slow. In the first row slow is "/api/rooms", so fast is
    // "/api/rents/type" and the types list is the one expected to be filled while the rooms hang.
    const QString fast = slow == "/api/rooms" ? "/api/rents/type" : "/api/rooms";
    script(*kit_->service, "GET", fast, outcome, fast == "/api/rooms" ? fiveRooms : threeTypes);
    if (hang) {
        kit_->service->hang("GET", slow);
    } else {
        ReplyOptions late;
        // The delay lets the other load end well before this one, so the form has to appear on the
        // first load alone.
        late.delayMs = 200;
        kit_->service->reply("GET", slow, 200, slow == "/api/rooms" ? fiveRooms : threeTypes, late);
    }

    // Not opened with openNew(), which waits for both lists and would time out in the rows where
    // one load hangs or fails.
    NewRoomrentsPage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Room Rents");
    QVERIFY(!page.titleBar()->backButton());
    // Only the spinner while both run.
    QVERIFY(page.isLoading());
    QVERIFY(!page.titleBar()->isVisibleTo(&page));
    QVERIFY(page.loadingSpinner()->isVisibleTo(&page));

    // Makes sure the slow request really went out. Otherwise the form could seem ready simply
    // because it had asked for one list only.
    QVERIFY(kit_->service->waitForRequests("GET", slow, 1));
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(page.titleBar()->isVisibleTo(&page));
    QVERIFY(page.rentField()->isVisibleTo(&page));

    const QStringList rooms {"101", "102", "201", "102"}; // the numberless room is not offered
    const QStringList types {"Regular", "Weekend"};
    if (hang) {
        // The first load's list is there; the other stays empty until its load ends.
        const bool fastOk = outcome == Outcome::Ok;
        QCOMPARE(page.roomField()->options().items,
            fast == "/api/rooms" && fastOk ? rooms : QStringList {});
        QCOMPARE(page.typeField()->options().items,
            fast == "/api/rents/type" && fastOk ? types : QStringList {});
    } else {
        // The second load fills its list in when it arrives.
        QTRY_COMPARE(page.roomField()->options().items, rooms);
        QTRY_COMPARE(page.typeField()->options().items, types);
        // The second list must arrive without bringing the spinner back over a form the user may
        // already be filling in.
        QVERIFY(!page.isLoading());
    }
}

void TestRoomRentPages::createSendsChosenValues_data()
{
    QTest::addColumn<QByteArray>("rooms");
    QTest::addColumn<QString>("room"); // picked; empty: none
    QTest::addColumn<int>("occurrence"); // which row of that number
    QTest::addColumn<std::optional<QString>>("type"); // picked; nothing: none
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("console"); // the room's lines, picking and saving

    // Bodies are compared byte for byte, so the key order and the quotes around the id count. Room
    // 201 has id 3, and the console column expects that id twice: once on picking and once on
    // saving.
    QTest::newRow("room and type")
        << fiveRooms << "201" << 0 << std::optional<QString>("Weekend")
        << QByteArray(R"({"room_id":"3","type":"Weekend","rent":"1500"})")
        << QStringList {"3", "3"};
    QTest::newRow("two rooms, one number: the first picked")
        << fiveRooms << "102" << 0 << std::optional<QString>("Regular")
        << QByteArray(R"({"room_id":"2","type":"Regular","rent":"1500"})")
        << QStringList {"2", "2"};
    // Both rooms read "102" in the drop-down, so the number cannot identify the choice. Occurrence
    // 0 must send id 2 and occurrence 1 id 5, which holds only if the form goes by the chosen row.
    QTest::newRow("two rooms, one number: the second picked")
        << fiveRooms << "102" << 1 << std::optional<QString>("Regular")
        << QByteArray(R"({"room_id":"5","type":"Regular","rent":"1500"})")
        << QStringList {"5", "5"};
    // (A room without an id is not offered: it cannot be picked.)
    QTest::newRow("a rate type named with the empty text")
        << fiveRooms << "201" << 0 << std::optional<QString>("")
        << QByteArray(R"({"room_id":"3","type":"","rent":"1500"})") << QStringList {"3", "3"};
    // An untouched field is sent as null, unlike the row above, where a type named with the empty
    // text is sent as "". The optional type keeps the two cases apart. With no picking there is
    // just the line written on saving.
    QTest::newRow("nothing chosen")
        << fiveRooms << "" << 0 << std::optional<QString>()
        << QByteArray(R"({"room_id":null,"type":null,"rent":"1500"})")
        << QStringList {"not match"};
}

void TestRoomRentPages::createSendsChosenValues()
{
    QFETCH(QByteArray, rooms);
    QFETCH(QString, room);
    QFETCH(int, occurrence);
    QFETCH(std::optional<QString>, type);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, console);

    kit_->service->reply("GET", "/api/rooms", 200, rooms);
    // The default types offer only "Regular" and "Weekend", so the row that picks the empty name
    // needs this list.
    kit_->service->reply(
        "GET", "/api/rents/type", 200, QByteArray(R"([{"name":"Regular"},{"name":""},{"name":"Weekend"}])"));
    kit_->service->reply("POST", "/api/room-rents", 200, QByteArray(R"({"message":"ok"})"));
    auto page = openNew();
    QVERIFY(page);
    // Cleared after the page has opened, so that lines written while loading do not stand before
    // those from picking and saving.
    consoleLines().clear();
    if (!room.isEmpty())
        QVERIFY(pick(page->roomField(), room, occurrence));
    if (type)
        QVERIFY(pick(page->typeField(), *type));
    // The namespace is needed because the fetched variable called type hides the function of that
    // name.
    roomstest::type(page->rentField(), "1500");
    click(page.get());
    // Checked straight after the click, with no wait: the form must mark itself as saving before
    // control returns to the event loop.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QCOMPARE(bodyOf(*kit_->service, "POST", "/api/room-rents"), body);
    const RecordedRequest r = kit_->service->requests("POST", "/api/room-rents").first();
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // Only as many lines as the row expects are compared, so further console output after them is
    // allowed.
    QCOMPARE(consoleLines().mid(0, console.size()), console);

    // The form keeps its values and nothing is reloaded; "Save" again sends the same rent.
    QCOMPARE(page->rentField()->text(), "1500");
    click(page.get());
    QVERIFY(kit_->service->waitForRequests("POST", "/api/room-rents", 2));
    QCOMPARE(bodyOf(*kit_->service, "POST", "/api/room-rents", 1), body);
    QTRY_VERIFY(!page->isSaving());
    QCOMPARE(kit_->service->requests("GET", "/api/rooms").size(), 1);
    QCOMPARE(kit_->service->requests("GET", "/api/rents/type").size(), 1);
}

void TestRoomRentPages::createReplies_data()
{
    // Each expected entry joins the kind of notification and its text. The text is compared letter
    // for letter, so a change of wording in the page must be made here too.
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("shown");
    const QString yes = "plain: Room Rent Created Successfull";
    const QString no = "plain: Room Rent Created Unsuccessfull";
    QTest::newRow("200") << Outcome::Ok << QStringList {yes};
    QTest::newRow("422, errors object") << Outcome::ErrorsObject << QStringList {no};
    QTest::newRow("422, errors text") << Outcome::ErrorsText << QStringList {no};
    QTest::newRow("500, not JSON") << Outcome::NotJsonError << QStringList {no};
    // Whether the rent was created is not known: only the shared notice says so.
    QTest::newRow("no reply") << Outcome::NoReply
                              << QStringList {"floating: " + crud::noReplyText()};
}

void TestRoomRentPages::createReplies()
{
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, shown);

    script(*kit_->service, "POST", "/api/room-rents", outcome);
    auto page = openNew();
    QVERIFY(page);
    QVERIFY(pick(page->roomField(), "101"));
    QVERIFY(pick(page->typeField(), "Regular"));
    roomstest::type(page->rentField(), "1200");
    click(page.get());
    QVERIFY(page->isSaving());
    // A second press while the request runs sends nothing more.
    click(page.get());
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    // The provider keeps a busy flag of its own, apart from the page's saving state, and both must
    // be cleared once the request has ended. A flag left set is caught here.
    QTRY_VERIFY(!Registry::instance().get<NewRoomrentProvider>()->createBusy());
    if (outcome != Outcome::NoReply)
        QCOMPARE(kit_->service->requests("POST", "/api/room-rents").size(), 1);
    // The choices and the text must outlive each outcome, so that a user whose save failed can try
    // again without filling in the form anew.
    QCOMPARE(page->roomField()->currentChoice(), std::optional<QString>("101"));
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Regular"));
    QCOMPARE(page->rentField()->text(), "1200");
}

void TestRoomRentPages::emptyRentSendsNothing_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("new form") << false;
    QTest::newRow("update form") << true;
}

void TestRoomRentPages::emptyRentSendsNothing()
{
    QFETCH(bool, update);

    // Held through the base class both forms share, so the same steps check the rule for each of
    // them.
    std::unique_ptr<RoomrentFormPage> page;
    if (update)
        page = openEdit(1);
    else
        page = openNew();
    QVERIFY(page);
    QVERIFY(pick(page->roomField(), "101"));
    // A room is chosen first, so an empty rent is tested on a form that is otherwise in use. On
    // the new form the type stays unpicked, and that alone does not stop a save.
    roomstest::type(page->rentField(), "");
    click(page.get());
    QVERIFY(page->rentField()->isInvalid());
    QCOMPARE(page->rentField()->errorText(), std::optional<QString>("Enter Rent"));
    QVERIFY(!page->isSaving());
    QTest::qWait(0);
    // Opening the form sends GET requests, so the total cannot be zero. What matters is that the
    // click added no request with another method.
    for (const RecordedRequest &r : kit_->service->requests())
        QCOMPARE(r.method, "GET");
    QVERIFY(Notifications::history().isEmpty());

    // Typing a rent makes the form valid again.
    roomstest::type(page->rentField(), "900");
    // This test sets up no POST reply, so it checks only that the error goes away and that saving
    // ends, not what the user is told.
    click(page.get());
    QVERIFY(!page->rentField()->isInvalid());
    QTRY_VERIFY(!page->isSaving());
}

// ---- Update form ----------------------------------------------------------------------------

void TestRoomRentPages::updateFormPrefillsFromItsRent()
{
    // Built directly, because openEdit() returns only after loading and would miss the hidden
    // title bar.
    auto page = std::make_unique<EditRoomrentsPage>(1);
    QVERIFY(page->isLoading());
    QVERIFY(!page->titleBar()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isLoading());

    // The rent, then the rate types, then the rooms.
    QStringList order;
    // Takes the paths of all recorded requests, so the comparison checks both the order of the
    // chain and that nothing else was requested, the rent list included.
    for (const RecordedRequest &r : kit_->service->requests())
        order.append(r.path);
    QCOMPARE(order, (QStringList {"/api/room-rents/1", "/api/rents/type", "/api/rooms"}));

    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Room Rents");
    QVERIFY(page->titleBar()->backButton());
    QVERIFY(page->hasRent());
    QCOMPARE(page->roomField()->currentChoice(), std::optional<QString>("201"));
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Weekend"));
    QCOMPARE(page->rentField()->text(), "5200");
    QCOMPARE(page->roomField()->options().items, (QStringList {"101", "102", "201", "102"}));
    QCOMPARE(page->typeField()->options().items, (QStringList {"Regular", "Weekend"}));
    QStringList names;
    for (FormField *f : page->form()->fields())
        names.append(f->name());
    QCOMPARE(names, (QStringList {"Room", "Type", "Rent"}));
    QCOMPARE(page->saveButton()->button()->text(), "Update");
}

void TestRoomRentPages::updateSendsFormValues_data()
{
    QTest::addColumn<QByteArray>("rent"); // the loaded rent 1
    QTest::addColumn<QString>("room"); // picked; empty: untouched
    QTest::addColumn<int>("occurrence"); // which row of that number
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("body");

    // The room field shows "201", yet the body must carry id 3, which comes from the loaded rent
    // because nothing was picked. Only the rent changes, from 5200 to 5400.
    QTest::newRow("untouched room still gives its id")
        << rent1 << "" << 0
        << "" << QByteArray(R"({"room_id":"3","type":"Weekend","rent":"5400","_method":"put"})");
    // As on the new form, two rooms share a number. Picking one must replace the loaded id 3 with
    // the id of that very row, here 5 and in the next case 2.
    QTest::newRow("second of two rooms of one number picked")
        << rent1 << "102" << 1
        << "Regular"
        << QByteArray(R"({"room_id":"5","type":"Regular","rent":"5400","_method":"put"})");
    QTest::newRow("first of two rooms of one number picked")
        << rent1 << "102" << 0
        << "Regular"
        << QByteArray(R"({"room_id":"2","type":"Regular","rent":"5400","_method":"put"})");
    // The form starts on the empty text for a rent without a type, and sends it as it stands.
    QTest::newRow("rent without room and type")
        << QByteArray(R"({"id":1,"rent":"700"})") << "" << 0
        << "" << QByteArray(R"({"room_id":null,"type":"","rent":"5400","_method":"put"})");
}

void TestRoomRentPages::updateSendsFormValues()
{
    QFETCH(QByteArray, rent);
    QFETCH(QString, room);
    QFETCH(int, occurrence);
    QFETCH(QString, type);
    QFETCH(QByteArray, body);

    kit_->service->reply("GET", "/api/room-rents/1", 200, rent);
    // The update goes out as a POST to the rent's own path, with "_method":"put" in the body, so
    // the reply has to be scripted under POST.
    kit_->service->reply("POST", "/api/room-rents/1", 200, QByteArray(R"({"message":"ok"})"));
    auto page = openEdit(1);
    QVERIFY(page);
    if (!room.isEmpty())
        QVERIFY(pick(page->roomField(), room, occurrence));
    if (!type.isEmpty())
        QVERIFY(pick(page->typeField(), type));
    roomstest::type(page->rentField(), "5400");
    click(page.get());
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QCOMPARE(bodyOf(*kit_->service, "POST", "/api/room-rents/1"), body);
    const RecordedRequest r = kit_->service->requests("POST", "/api/room-rents/1").first();
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
}

void TestRoomRentPages::updateReplies_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("ok");
    QTest::newRow("200") << Outcome::Ok << true;
    QTest::newRow("422, errors object") << Outcome::ErrorsObject << false;
    QTest::newRow("422, errors text") << Outcome::ErrorsText << false;
    QTest::newRow("500, not JSON") << Outcome::NotJsonError << false;
    // The flag is false here, but the test handles this outcome apart from a refusal: it expects
    // the floating notice and a reload of the list.
    QTest::newRow("no reply") << Outcome::NoReply << false;
}

void TestRoomRentPages::updateReplies()
{
    QFETCH(Outcome, outcome);
    QFETCH(bool, ok);

    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor self {"EditRoomrentsPage", QVariant(qint64(1))};
    // Makes the update form the current page before it is opened, so the check near the end can
    // show that saving did not lead away from it.
    pageSlots->secoundscreenchange(self);
    script(*kit_->service, "POST", "/api/room-rents/1", outcome);
    // One rent instead of the usual two, so a holder with exactly one rent shows that this reply
    // has arrived.
    kit_->service->reply("GET", "/api/room-rents", 200,
        QByteArray(R"([{"id":1,"room_id":3,"type":"Weekend","rent":"5400","number":"201"}])"));

    auto page = openEdit(1);

    QVERIFY(page);
    roomstest::type(page->rentField(), "5400");
    click(page.get());
    QTRY_VERIFY(!page->isSaving());
    QTRY_VERIFY(!Registry::instance().get<Allroomrent>()->updateBusy());
    // Without a reply only the shared notice speaks: whether the rent changed is not known.
    const QString words = ok ? EditRoomrentsPage::updatedText : EditRoomrentsPage::notUpdatedText;
    const QStringList shown {
        outcome == Outcome::NoReply ? "floating: " + crud::noReplyText() : "plain: " + words};
    QTRY_COMPARE(notificationTexts(), shown);

    // Success reloads the rent list, and so does an update whose outcome is not known (it may
    // be stored); the loaded rent and the form stay, and so does the page.
    const bool reloads = ok || outcome == Outcome::NoReply;
    auto *holder = Registry::instance().get<Allroomrent>();
    if (reloads)
        QTRY_COMPARE(holder->rents().size(), 1);
    // Lets a stray request go out before the counts. The update form does not load the rent list
    // by itself, so a refused update must leave that count at 0, while a reload makes it 1.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("GET", "/api/room-rents").size(), reloads ? 1 : 0);
    QCOMPARE(kit_->service->requests("GET", "/api/room-rents/1").size(), 1);
    QCOMPARE(page->rentField()->text(), "5400");
    QCOMPARE(page->roomField()->currentChoice(), std::optional<QString>("201"));
    QCOMPARE(pageSlots->innerCurrent(), self);
    QVERIFY(!page->isLoading());
}

void TestRoomRentPages::anotherRentIsNeverOffered_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint64>("earlier"); // the rent an earlier visit loaded
    QTest::newRow("status 422") << Outcome::ErrorsText << qint64(1);
    QTest::newRow("undecodable") << Outcome::Undecodable << qint64(1);
    QTest::newRow("not JSON") << Outcome::NotJson << qint64(1);
    QTest::newRow("no reply") << Outcome::NoReply << qint64(1);
    // A copy of the same rent from before may be out of date: only this visit's load counts.
    QTest::newRow("the same rent before, status 422") << Outcome::ErrorsText << qint64(2);
    QTest::newRow("the same rent before, no reply") << Outcome::NoReply << qint64(2);
}

void TestRoomRentPages::anotherRentIsNeverOffered()
{
    QFETCH(Outcome, outcome);
    QFETCH(qint64, earlier);

    // Leaves a loaded rent in the shared holder; the page itself is gone after this line. The
    // failure is scripted afterwards, because in the rows where the earlier rent is also 2 this
    // first load must succeed.
    QVERIFY(openEdit(earlier)); // the holder held that rent
    script(*kit_->service, "GET", "/api/room-rents/2", outcome);
    auto page = openEdit(2);
    QVERIFY(page);
    QVERIFY(!page->hasRent());
    // In place of the form, the line and "Reload": no field of another rent, or of an earlier
    // copy of this one, is offered.
    QVERIFY(page->isUnavailable());
    QCOMPARE(page->unavailableLabel()->text(), EditRoomrentsPage::unavailableText);
    // Without its rent the page has no rent field at all, so code that reaches for the field in
    // this state must expect null.
    QVERIFY(!page->rentField());

    // Called directly, as there is no form to save from. It must cope with the missing fields and
    // send nothing.
    page->validationchack();
    pagekit::settle(*kit_->service);
    // Checks both paths, since a leftover from the earlier visit could have sent the update to
    // rent 1 as well as to rent 2.
    QCOMPARE(kit_->service->requests("POST", "/api/room-rents/2").size(), 0);
    QCOMPARE(kit_->service->requests("POST", "/api/room-rents/1").size(), 0);
}

void TestRoomRentPages::updateChainFailure_data()
{
    // The path of the step that breaks. The chain runs from the rent to the rate types to the
    // rooms, so the rows cover a break at each step.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("rent refused") << "/api/room-rents/1" << Outcome::ErrorsText;
    QTest::newRow("rate types refused") << "/api/rents/type" << Outcome::ErrorsObject;
    QTest::newRow("rate types undecodable") << "/api/rents/type" << Outcome::Undecodable;
    QTest::newRow("rooms not JSON") << "/api/rooms" << Outcome::NotJsonError;
    QTest::newRow("rooms, no reply") << "/api/rooms" << Outcome::NoReply;
}

void TestRoomRentPages::updateChainFailure()
{
    QFETCH(QString, failing);
    QFETCH(Outcome, outcome);

    script(*kit_->service, "GET", failing, outcome);
    auto page = openEdit(1); // the spinner ends
    QVERIFY(page);
    // A broken chain must still clear the holder's busy flag, not just end the page's spinner.
    QVERIFY(!Registry::instance().get<Allroomrent>()->busy());
    const bool rentLoaded = failing != "/api/room-rents/1";
    QCOMPARE(page->hasRent(), rentLoaded);
    // Without its rent, or without a list its drop-downs need, it says so in place of the form.
    QVERIFY(page->isUnavailable());
    QCOMPARE(page->unavailableLabel()->text(),
        rentLoaded ? RoomrentFormPage::lookupFailureText() : EditRoomrentsPage::unavailableText);
    QVERIFY(Notifications::history().isEmpty());
    if (!rentLoaded)
        return;
    // Unlike a page without its rent, this one does have its fields, filled from the loaded rent,
    // although the failure line stands in their place.
    QCOMPARE(page->rentField()->text(), "5200");
    // In a fresh run a failed step leaves its list, and every later one, empty.
    const bool typesLoaded = failing == "/api/rooms";
    const QStringList types = typesLoaded ? QStringList {"Regular", "Weekend"} : QStringList {};
    QCOMPARE(page->typeField()->options().items, types);
    // Empty in both remaining cases: either the rooms failed themselves, or the rate types failed
    // and the chain never got to them.
    QCOMPARE(page->roomField()->options().items, QStringList {});
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomRentPages::backArrowShowsPreviousPage()
{
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor list {"AllroomRentPage", {}};
    // Two changes in a row give the page slots a previous page to return to. The form opened below
    // is made by hand, so its arrow has to work through the shared provider and not through its
    // own place on screen.
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange({"EditRoomrentsPage", QVariant(qint64(1))});

    auto page = openEdit(1);

    QVERIFY(page);
    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(pageSlots->innerCurrent(), list);
}

// Supplies main(), which creates the application object and runs the test class. The .moc file
// below is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestRoomRentPages)
#include "tst_roomrentpages.moc"
