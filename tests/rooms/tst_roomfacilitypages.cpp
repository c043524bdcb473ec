/*
 * Drives the room facility list, the new form and the update form against a scripted service, then
 * checks what they show, which requests they send and how they take failures. Before each test,
 * init() builds a fresh Kit and scripts the list, the lookup and room facility 5; a test that
 * needs other replies scripts them over these. A page starts loading in its constructor, so the
 * replies to its loads must be set before it is built. The pages share one provider, reached
 * through facilityHolder(), and several tests check what carries over from one page to the next
 * through it.
 */
#include "roomstestkit.h"

#include "rooms/allroomfacilitypage.h"
#include "rooms/newroomfacilitypage.h"
#include "rooms/roomfacilityprovider.h"
#include "rooms/updateroomfacilitypage.h"
#include "ui/crud.h"
#include "ui/elidedlabel.h"
#include "ui/pagetitlebar.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

using namespace roomstest;
using allroomfacility::Allrommfacility;

namespace {

// The first record is row 0 of the table, which the edit and delete tests act on, so its id 5 also
// stands in the paths they script. The second record leaves "charge" out to cover an absent value.
const QByteArray facilityListBody = R"([{"id":5,"charge":"Yes","facility":"Mini Bar","number":"101"},)"
                            R"({"id":6,"facility":"Wi-Fi","number":"102"}])";
// Four facilities (ids 10 to 40, so that ids never equal line numbers) on three rooms, two of
// which share the number "101", and a room without a number (listed as an empty item).
const QByteArray facilityLookupBody
    = R"({"facility":[{"id":10,"name":"Wi-Fi"},{"id":20,"name":"Air Conditioning"},)"
      R"({"id":30,"name":"Mini Bar"},{"id":40}],)"
      R"("rooms":[{"id":1,"number":"101"},{"id":2,"number":"102"},{"id":3,"number":"101"},)"
      R"({"id":4}]})";
// Room facility 5 (room 1, "Mini Bar" 30) and the facilities it may take (two named "Mini Bar").
const QByteArray edit5
    = R"({"roomFacility":{"id":5,"hotel_id":1,"room_id":1,"facility_id":30,"charge":"Yes"},)"
      R"("facility":[{"id":30,"name":"Mini Bar"},{"id":10,"name":"Wi-Fi"},)"
      R"({"id":31,"name":"Mini Bar"}],"rooms":[]})";

// The first record of facilityListBody as the page decodes it: id, charge, facility, room number.
// The two must be changed together, because the edit test compares the row handed over by the list
// with this one.
const Allrommfacility row5 {5, "Yes", "Mini Bar", "101"};

// Looks the provider up on every call instead of keeping the pointer, so that nothing here holds
// on to it from one test to the next.
RoomFacilityprovider *facilityHolder()
{
    return Registry::instance().get<RoomFacilityprovider>();
}

// What each line's radios show: "Yes", "No" or "-" for neither.
QStringList radioStates(NewRoomFacilityPage *page)
{
    QStringList out;
    for (int i = 0; i < page->lineCount(); ++i) {
        const bool yes = page->yesButton(i)->isChecked();
        const bool no = page->noButton(i)->isChecked();
        // "both" is a state that no expected list contains: if the two radios of a line stopped
        // excluding each other, the comparison would fail and name it, instead of passing as
        // "Yes".
        out.append(yes && no ? "both" : yes ? "Yes" : no ? "No" : "-");
    }
    return out;
}

// Gives the choices as "facility id:charge" in their stored order, for example "10:Yes". The order
// matters, since it sets the index that a choice gets in the request.
QStringList choiceTexts(NewRoomFacilityPage *page)
{
    QStringList out;
    for (const auto &c : page->choices())
        out.append(QString::number(c.id) + ':' + c.charge);
    return out;
}

// The lines that the debug console received that are just a charge.
QStringList printedCharges()
{
    QStringList out;
    for (const QString &line : consoleLines()) {
        // Compares the whole line, so a longer console line that merely contains "Yes" or "No" is
        // not counted.
        if (line == "Yes" || line == "No")
            out.append(line);
    }
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared here and calls a slot with a matching _data
// function once for each of its rows. init() and cleanup() run around each such call, so rows
// share no scripted replies or recorded requests.
class TestRoomFacilityPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(), so what it sets up is there for all the Kits built
    // later.
    void initTestCase() { setUpProgram(); }
    void init()
    {
        // The Kit comes first because the replies below are set on its service. These defaults let
        // a list, a new form and an update form for row5 load without further scripting.
        kit_ = std::make_unique<Kit>();
        kit_->service->reply("GET", "/api/room-facilities", 200, facilityListBody);
        kit_->service->reply("GET", "/api/room-facility-info", 200, facilityLookupBody);
        kit_->service->reply("GET", "/api/room-facilities/5", 200, edit5);
    }
    // Pages held in a test's local variables are already destroyed when this runs, so they go
    // before the Kit whose service they talk to.
    void cleanup() { kit_.reset(); }

    void listShowsRoomFacilities();
    void editOpensUpdatePageWithRow();
    void updatePageNeedsARow_data();
    void updatePageNeedsARow();
    void deleteFromList_data();
    void deleteFromList();

    void newFormShowsLines();
    void facilityNamesShownAsWritten();
    void longNamesKeepToThePage_data();
    void longNamesKeepToThePage();
    void choices_data();
    void choices();
    void untickingKeepsChoices();
    void newFormSaveReplies_data();
    void newFormSaveReplies();
    void newFormRoomScan_data();
    void newFormRoomScan();
    void newFormLookupFailure_data();
    void newFormLookupFailure();
    void saveBusyCoversAFormOpenedMeanwhile();

    void updateFormPrefill();
    void updateSendsAndReloads_data();
    void updateSendsAndReloads();
    void updateRefusesUnmatchedChoices_data();
    void updateRefusesUnmatchedChoices();
    void updateFormChain_data();
    void updateFormChain();
    void updateFormWaitsForItsOwnLoads();
    void updateDecidesFromItsOwnLoad_data();
    void updateDecidesFromItsOwnLoad();
    void anotherRoomFacilityIsNeverOffered();
    void backArrowShowsPreviousPage();

private:
    std::unique_ptr<NewRoomFacilityPage> openNewForm();
    std::unique_ptr<UpdateroomfacilityPage> openUpdateForm(const Allrommfacility &row = row5);

    // Owned here rather than by each test, so that the helpers and init() can reach the same
    // service. It is set only between init() and cleanup().
    std::unique_ptr<Kit> kit_;
};

std::unique_ptr<NewRoomFacilityPage> TestRoomFacilityPages::openNewForm()
{
    auto page = std::make_unique<NewRoomFacilityPage>();
    // QTRY_VERIFY leaves its function with a plain "return;" on failure, which does not compile in
    // a function that returns a value; the lambda gives it a void one. After a timeout the failure
    // is recorded, but the page is still returned and the calling test goes on.
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

std::unique_ptr<UpdateroomfacilityPage> TestRoomFacilityPages::openUpdateForm(
    const Allrommfacility &row)
{
    // The row is what the list would have handed over. The page asks for the room facility by the
    // row's id, so for an id other than 5 the caller must script that path first.
    auto page = std::make_unique<UpdateroomfacilityPage>(row);
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

// ---- List ------------------------------------------------------------------------------------

void TestRoomFacilityPages::listShowsRoomFacilities()
{
    AllroomFacilityPage page;
    // No event has been processed since the constructor, so no reply can have arrived yet and the
    // busy state seen here is certain, not a matter of timing.
    QVERIFY(page.isBusy());
    QVERIFY(page.spinner()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isBusy());

    QCOMPARE(page.titleBar()->titleLabel()->text(), "All room Facility");
    DataTable *table = page.table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList {"Room", "Service", "Charge", "Action"}));
    QCOMPARE(columnTexts(table, 0), (QStringList {"101", "102"}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"Mini Bar", "Wi-Fi"}));
    QCOMPARE(columnTexts(table, 2), (QStringList {"Yes", ""})); // absent shows empty
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
}

void TestRoomFacilityPages::editOpensUpdatePageWithRow()
{
    AllroomFacilityPage page;
    QTRY_VERIFY(!page.isBusy());
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    // Emits the table's signal directly with row index 0, so the test covers what the page does
    // with the signal, not the button that raises it.
    Q_EMIT page.table()->editClicked(0);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown.name, "UpdateroomfacilityPage");
    // The whole row travels in the descriptor, not just its id: the update form needs the row's
    // texts and charge as well.
    QCOMPARE(shown.argument.value<Allrommfacility>(), row5);

    // Builds the page from the descriptor as it was stored, which proves that the name is
    // registered and that the argument unpacks to the same row. The builder hands over a bare
    // pointer, so the test takes ownership of it.
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *update = qobject_cast<UpdateroomfacilityPage *>(built.get());
    QVERIFY(update);
    QCOMPARE(update->row(), row5);
}

void TestRoomFacilityPages::updatePageNeedsARow_data()
{
    QTest::addColumn<QVariant>("argument");
    // Three ways for the argument to be unusable: no value at all, a value of another type, and
    // the right type without the id that the load needs.
    QTest::newRow("none") << QVariant();
    QTest::newRow("an id") << QVariant(qint64(5));
    QTest::newRow("a row without id")
        << QVariant::fromValue(Allrommfacility {std::nullopt, "Yes", "Mini Bar", "101"});
}

void TestRoomFacilityPages::updatePageNeedsARow()
{
    QFETCH(QVariant, argument);
    std::unique_ptr<QWidget> built(
        PageTable::instance().build({"UpdateroomfacilityPage", argument}));
    QVERIFY(built);
    // Some widget must still come back, just not an update page: the builder answers a bad
    // argument with a page of another class rather than a null pointer.
    QVERIFY(!qobject_cast<UpdateroomfacilityPage *>(built.get()));
    // Gives the event loop a turn, so that a request put off until after construction would be
    // counted too.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 0);
}

void TestRoomFacilityPages::deleteFromList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("closes"); // the alert closes and the list is reloaded

    QTest::newRow("deleted") << 200 << QByteArray(R"({"message":"Room Facility Deleted"})")
                             << QStringList {"floating: Room Facility Deleted"} << true;
    // A refusal that carries a text ends like a success: the alert closes and the list is asked
    // for again. Of the rows here, only the one whose "errors" is not a text keeps the alert open.
    QTest::newRow("refused with a text") << 404 << QByteArray(R"({"errors":"No such facility"})")
                                         << QStringList {"floating: No such facility"} << true;
    // An "errors" that is not a text is not shown: the refusal is told by its status.
    QTest::newRow("refused, errors object")
        << 422 << QByteArray(R"({"errors":{"id":["invalid"]}})")
        << QStringList {"floating: " + crud::refusedText(422)} << false;
    // Whether a delete answered 200 with what cannot be read went is not known: the alert
    // closes and the list is asked for again, as after a success, so that it shows whether the
    // facility is still there.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>deleted</html>")
                              << QStringList {"floating: "
                                     + crud::unreadableReplyText(crud::Act::Delete)}
                              << true;
}

void TestRoomFacilityPages::deleteFromList()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, closes);

    AllroomFacilityPage page;
    QTRY_VERIFY(!page.isBusy());
    // Scripted before the alert is confirmed, because pressOk() may send the request at once.
    kit_->service->reply("DELETE", "/api/room-facilities/5", status, body);
    // The spy has to exist before the delete starts, or a signal sent early would be missed. Its
    // count is used in the branch where the alert stays open.
    QSignalSpy changed(facilityHolder(), &ChangeNotifier::changed);

    Q_EMIT page.table()->deleteClicked(0);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    // Pressed twice on purpose: the second press falls while the first request is running and must
    // send nothing. The count of one DELETE at the end of the test proves it.
    alert->pressOk();
    alert->pressOk();
    QVERIFY(kit_->service->waitForRequests("DELETE", "/api/room-facilities/5", 1));

    if (closes) {
        QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
        // Two requests in all: one from building the page and one from the reload after the
        // delete.
        QTRY_COMPARE(kit_->service->requests("GET", "/api/room-facilities").size(), 2);
        QVERIFY(!page.isBusy());
    } else {
        // In this case the alert and the list stay as they are, so the console line is what tells
        // that the reply has been handled. Checking earlier would pass for the wrong reason, with
        // the reply still on its way.
        QTRY_VERIFY(consoleHas("DELETE /api/room-facilities/5 failed"));
        QTest::qWait(0);
        // The alert stays open, the holder stays quiet and the list is not loaded again.
        QCOMPARE(AlertSeam::openAlerts().size(), 1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(kit_->service->requests("GET", "/api/room-facilities").size(), 1);
        // "Ok" again sends nothing more; "Cancel" closes.
        alert->pressOk();
        alert->pressCancel();
        QVERIFY(AlertSeam::openAlerts().isEmpty());
    }
    // Holds for both branches, so it covers the double press above and, where the alert stayed
    // open, the third press as well.
    QCOMPARE(kit_->service->requests("DELETE", "/api/room-facilities/5").size(), 1);
    QCOMPARE(notificationTexts(), shown);
}

// ---- New form --------------------------------------------------------------------------------

void TestRoomFacilityPages::newFormShowsLines()
{
    auto page = std::make_unique<NewRoomFacilityPage>();
    // While the lookup loads: the title over a spinner.
    QVERIFY(page->isLoading());
    QVERIFY(page->titleBar()->isVisibleTo(page.get()));
    QVERIFY(page->loadingSpinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isLoading());

    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Room Facility");
    // Unlike the update form, this page offers no way back in its title bar.
    QVERIFY(!page->titleBar()->backButton());
    QCOMPARE(page->roomField()->name(), "Room");
    QCOMPARE(page->roomField()->options().hinttext, "Room");
    // A room without a number is an empty item, never "null".
    QCOMPARE(page->roomField()->options().items, (QStringList {"101", "102", "101", ""}));
    // One line for each facility of the lookup, including the one without a name, whose label is
    // empty but whose radios still work: choices() picks on that line.
    QCOMPARE(page->lineCount(), 4);
    QStringList names;
    for (int i = 0; i < page->lineCount(); ++i)
        names.append(page->facilityName(i)->text());
    QCOMPARE(names, (QStringList {"Wi-Fi", "Air Conditioning", "Mini Bar", ""}));
    QCOMPARE(page->yesButton(0)->text(), "Yes");
    QCOMPARE(page->noButton(0)->text(), "No");
    // The page gives no access to these labels, so they are counted by their text. A comparison
    // adds 1 when it holds and 0 when not, and the sum must equal the number of lines.
    int chargeLabels = 0;
    for (QLabel *label : page->findChildren<QLabel *>())
        chargeLabels += label->text() == "Charge Applicable";
    QCOMPARE(chargeLabels, 4);
    QCOMPARE(radioStates(page.get()), (QStringList {"-", "-", "-", "-"}));
    QCOMPARE(page->saveButton()->button()->text(), "Save");
    QVERIFY(!page->failureMessage());
}

// A direction override in a facility's name reverses nothing on its line.
void TestRoomFacilityPages::facilityNamesShownAsWritten()
{
    kit_->service->reply("GET", "/api/room-facility-info", 200,
        R"({"facility":[{"id":10,"name":"\u202EWi-Fi"},{"id":20,"name":"Mini\u2067 Bar 2"}],)"
        R"("rooms":[{"id":1,"number":"101"}]})");
    auto page = std::make_unique<NewRoomFacilityPage>();
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->lineCount(), 2);
    // The control character is gone from the label's text altogether, both at the start of a name
    // and in the middle of one, while the visible characters keep their order.
    QCOMPARE(page->facilityName(0)->text(), "Wi-Fi");
    QCOMPARE(page->facilityName(1)->text(), "Mini Bar 2");
}

void TestRoomFacilityPages::longNamesKeepToThePage_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("name");
    // At 100000 characters the name is far wider than any window, so a layout that made room for
    // the text would show at once.
    const QString longName(100000, QLatin1Char('W'));
    // Hebrew words, which read right to left, long enough to be cut.
    const QString rightToLeft = QString::fromUtf8("\u05DE\u05D9\u05E0\u05D9 \u05D1\u05E8 ").repeated(3000);
    QTest::newRow("new, long") << false << longName;
    QTest::newRow("new, right-to-left") << false << rightToLeft;
    QTest::newRow("update, long") << true << longName;
    QTest::newRow("update, right-to-left") << true << rightToLeft;
}

// A facility's name from the service keeps to its place: the Room picker, each line's charge
// radios and Save stay in view across the page, and the name ends in an ellipsis with the whole
// of it in the tooltip.
void TestRoomFacilityPages::longNamesKeepToThePage()
{
    QFETCH(bool, update);
    QFETCH(QString, name);
    // The same record goes into both replies, so the long name reaches the new form through the
    // lookup and the update form through its room facility.
    const QByteArray named = R"({"id":30,"name":")" + name.toUtf8() + R"("})";
    kit_->service->reply("GET", "/api/room-facility-info", 200,
        R"({"facility":[)" + named + R"(,{"id":10,"name":"Wi-Fi"}],)"
        R"("rooms":[{"id":1,"number":"101"}]})");
    kit_->service->reply("GET", "/api/room-facilities/5", 200,
        R"({"roomFacility":{"id":5,"hotel_id":1,"room_id":1,"facility_id":30,"charge":"Yes"},)"
        R"("facility":[)" + named + R"(],"rooms":[{"id":1,"number":"101"}]})");

    // The steps after loading are the same for both forms, so the page is held as their common
    // base. The controls are collected first, while the pointer still has the form's own type.
    std::unique_ptr<FormPage> page;
    QList<QWidget *> controls;
    if (update) {
        auto *form = new UpdateroomfacilityPage({5, "Yes", name, "101"});
        controls = {form->roomField(), form->facilityField(), form->chargeField()};
        page.reset(form);
    } else {
        auto *form = new NewRoomFacilityPage;
        // Only the room field is listed at this point. The lines are made from the lookup, so
        // their controls are added further down, once the form shows.
        controls = {form->roomField()};
        page.reset(form);
    }
    page->resize(900, 600);
    page->show();
    // Positions and widths mean something only after the window has been laid out, which an
    // unshown widget does not promise.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTRY_VERIFY(page->showsForm());

    if (auto *form = qobject_cast<NewRoomFacilityPage *>(page.get())) {
        QCOMPARE(form->lineCount(), 2);
        auto *shown = qobject_cast<ElidedLabel *>(form->facilityName(0));
        QVERIFY(shown);
        QCOMPARE(shown->toolTip(), name);
        // Waits instead of checking once, because where the text is cut depends on the width the
        // layout gives the label.
        QTRY_VERIFY(shown->shownText().contains(QChar(0x2026)));
        // The name stands beside its box, not pushed off to the right.
        QVERIFY(shown->x() - (form->checkBox(0)->x() + form->checkBox(0)->width()) < 20);
        for (int i = 0; i < form->lineCount(); ++i)
            controls << form->checkBox(i) << form->facilityName(i) << form->yesButton(i)
                     << form->noButton(i);
    }
    controls.append(page->saveButton()->button());
    // A window grows when its content demands a larger minimum width. Without this check, a page
    // widened by the name would still have its controls in view and the loop below would pass.
    QCOMPARE(page->width(), 900);
    for (QWidget *control : std::as_const(controls)) {
        QVERIFY2(pagekit::wholeWidthInView(control, page.get()),
            qPrintable(control->metaObject()->className()
                + QStringLiteral(" at %1, %2 wide").arg(control->mapTo(page.get(), QPoint()).x())
                      .arg(control->width())));
    }
}

void TestRoomFacilityPages::choices_data()
{
    QTest::addColumn<QStringList>("picks"); // "line:charge", in order
    QTest::addColumn<QStringList>("choices"); // "facility id:charge", in list order
    QTest::addColumn<QStringList>("radios"); // per line
    QTest::addColumn<QStringList>("printed"); // the first choice's charge after each pick
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("Yes on line 0, then No on line 1")
        << QStringList {"0:Yes", "1:No"} << QStringList {"10:Yes", "20:No"}
        << QStringList {"Yes", "No", "-", "-"} << QStringList {"Yes", "Yes"}
        << QStringList {"room_id=2", "facility_id[0]=10", "charge[0]=Yes", "facility_id[1]=20",
               "charge[1]=No"};
    // A second pick on a line replaces its choice: the list holds facility 30 once. As that is
    // also the first choice, the console follows it from "No" to "Yes".
    QTest::newRow("No, then Yes on one line")
        << QStringList {"2:No", "2:Yes"} << QStringList {"30:Yes"}
        << QStringList {"-", "-", "Yes", "-"} << QStringList {"No", "Yes"}
        << QStringList {"room_id=2", "facility_id[0]=30", "charge[0]=Yes"};
    QTest::newRow("line 3 appended, then line 1 inserted at 1")
        << QStringList {"3:No", "1:Yes"} << QStringList {"40:No", "20:Yes"}
        << QStringList {"-", "Yes", "-", "No"} << QStringList {"No", "No"}
        << QStringList {"room_id=2", "facility_id[0]=40", "charge[0]=No", "facility_id[1]=20",
               "charge[1]=Yes"};
    QTest::newRow("line 0 changed again goes back to position 0")
        << QStringList {"0:Yes", "1:Yes", "0:No"} << QStringList {"10:No", "20:Yes"}
        << QStringList {"No", "Yes", "-", "-"} << QStringList {"Yes", "Yes", "No"}
        << QStringList {"room_id=2", "facility_id[0]=10", "charge[0]=No", "facility_id[1]=20",
               "charge[1]=Yes"};
    // Saving without a choice is not refused: the request goes out with the room alone.
    QTest::newRow("no choice") << QStringList {} << QStringList {}
                               << QStringList {"-", "-", "-", "-"} << QStringList {}
                               << QStringList {"room_id=2"};
}

void TestRoomFacilityPages::choices()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, radios);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, fields);

    auto page = openNewForm();
    // "102" belongs to one room only, id 2, so the "room_id=2" in the expected fields leaves no
    // doubt about which room was meant.
    QVERIFY(pick(page->roomField(), "102"));
    for (const QString &p : picks) {
        const int line = p.section(':', 0, 0).toInt();
        // Only the radios are clicked and no box is ticked, so the test also shows that a choice
        // does not depend on its line's tick.
        if (p.endsWith("Yes"))
            page->yesButton(line)->click();
        else
            page->noButton(line)->click();
    }
    QCOMPARE(choiceTexts(page.get()), choices);
    QCOMPARE(radioStates(page.get()), radios);
    QCOMPARE(printedCharges(), printed);

    kit_->service->reply(
        "POST", "/api/room-facilities", 200, QByteArray(R"({"message":"Room Facility Added"})"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/room-facilities", 1));
    // The fields are compared as an ordered list, so the indexes must count up from 0 in the order
    // of the choices, with each facility directly before its charge.
    QCOMPARE(sentFields(kit_->service->requests("POST", "/api/room-facilities").first()), fields);
}

void TestRoomFacilityPages::untickingKeepsChoices()
{
    auto page = openNewForm();
    QVERIFY(pick(page->roomField(), "102"));
    page->checkBox(0)->click();
    page->checkBox(2)->click();
    // Ticks and choices are two separate sets. Here both name facilities 10 and 30, so that the
    // untick below can show them parting.
    QCOMPARE(page->tickedFacilities().size(), 2);
    page->yesButton(0)->click();
    page->noButton(2)->click();

    // Unticking changes the ticks only: the choices, and so the request, stay.
    page->checkBox(0)->click();
    QCOMPARE(page->tickedFacilities().size(), 1);
    QCOMPARE(page->tickedFacilities().first().id, std::optional<qint64>(30));
    QVERIFY(!page->checkBox(0)->isChecked());
    QVERIFY(page->checkBox(2)->isChecked());
    QCOMPARE(choiceTexts(page.get()), (QStringList {"10:Yes", "30:No"}));
    QCOMPARE(radioStates(page.get()), (QStringList {"Yes", "-", "No", "-"}));

    kit_->service->reply("POST", "/api/room-facilities", 200, QByteArray(R"({"message":"ok"})"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/room-facilities", 1));
    QCOMPARE(sentFields(kit_->service->lastRequest("POST", "/api/room-facilities")),
        (QStringList {"room_id=2", "facility_id[0]=10", "charge[0]=Yes", "facility_id[1]=30",
            "charge[1]=No"}));
}

void TestRoomFacilityPages::newFormSaveReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("200") << 200 << QByteArray(R"({"message":"Room Facility Added"})")
                         << QStringList {"floating: Room Facility Added"};
    QTest::newRow("422, errors text")
        << 422 << QByteArray(R"({"errors":"The room has this facility already."})")
        << QStringList {"floating: The room has this facility already."};
    // A refusal without words to show is told by its status; a save without a reply says that
    // whether it was saved is not known.
    QTest::newRow("422, errors object")
        << 422 << QByteArray(R"({"errors":{"room_id":["The room id field is required."]}})")
        << QStringList {"floating: " + crud::refusedText(422)};
    QTest::newRow("not JSON") << 500 << QByteArray("<h1>Server Error</h1>")
                              << QStringList {"floating: " + crud::refusedText(500)};
    // Status 0 is this table's sign for a dropped connection, not an HTTP status; the test turns
    // it into drop().
    QTest::newRow("no reply") << 0 << QByteArray()
                              << QStringList {"floating: " + crud::noReplyText()};
}

void TestRoomFacilityPages::newFormSaveReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    auto page = openNewForm();
    QVERIFY(pick(page->roomField(), "102"));
    page->checkBox(1)->click();
    page->yesButton(1)->click();
    if (status == 0)
        kit_->service->drop("POST", "/api/room-facilities");
    else
        kit_->service->reply("POST", "/api/room-facilities", status, body);

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Checked right after the click, before events run: the saving state must be set in the click
    // itself, or a quick second press could slip through.
    QVERIFY(page->isSaving());
    // The shared provider is marked busy as well as the page. That is what makes another form
    // opened during this save count as saving too.
    QVERIFY(facilityHolder()->saveBusy());
    // A second press while the request runs sends nothing.
    page->validationchack();
    QTRY_VERIFY(!page->isSaving());
    QTRY_VERIFY(!facilityHolder()->saveBusy());

    // The message may come after the busy flags are cleared, so it is waited for separately.
    QTRY_COMPARE(notificationTexts(), shown);
    // Nothing is reloaded or cleared: one lookup, one create; room, tick and choice stay.
    QCOMPARE(kit_->service->requests("POST", "/api/room-facilities").size(), 1);
    QCOMPARE(kit_->service->requests("GET", "/api/room-facility-info").size(), 1);
    // Counting all requests also catches one to a path that the two checks above do not name, such
    // as a reload of the list.
    QCOMPARE(kit_->service->requestCount(), 2);
    QCOMPARE(page->roomField()->currentChoice(), std::optional<QString>("102"));
    QVERIFY(page->checkBox(1)->isChecked());
    QCOMPARE(choiceTexts(page.get()), QStringList {"20:Yes"});
}

void TestRoomFacilityPages::newFormRoomScan_data()
{
    QTest::addColumn<QString>("room"); // "" for no pick; "#1": the second row of that number
    QTest::addColumn<QString>("sent");

    QTest::newRow("a room") << "102"
                            << "2";
    QTest::newRow("two rooms with one number: the first picked") << "101"
                                                                 << "1";
    // The index after "#" counts from 0, so "101#1" is the second row reading "101", which is room
    // 3. The texts are equal, so only a form that remembers the row picked can send 3 instead of
    // 1.
    QTest::newRow("two rooms with one number: the second picked") << "101#1"
                                                                  << "3";
    QTest::newRow("no room picked") << ""
                                    << "";
}

void TestRoomFacilityPages::newFormRoomScan()
{
    QFETCH(QString, room);
    QFETCH(QString, sent);

    auto page = openNewForm();
    if (!room.isEmpty())
        QVERIFY(pagekit::pickRow(page->roomField(), room));
    kit_->service->reply("POST", "/api/room-facilities", 200, QByteArray(R"({"message":"ok"})"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/room-facilities", 1));
    // The request goes anyway; with no room its "room_id" is the empty text, never "null".
    QCOMPARE(sentFields(kit_->service->lastRequest("POST", "/api/room-facilities")),
        QStringList {"room_id=" + sent});
    // An unset room and an empty one both pass here; what matters is that the page's own answer
    // agrees with the "room_id" that was sent.
    QCOMPARE(page->roomId().value_or(QString()), sent);
}

void TestRoomFacilityPages::newFormLookupFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("500") << 500;
    // The reply succeeds, but its facility has the text "x" where a number is expected, so
    // decoding fails. The test sends the same body with the 500, where the status already settles
    // it.
    QTest::newRow("200, not decodable") << 200;
    QTest::newRow("no reply") << 0;
}

void TestRoomFacilityPages::newFormLookupFailure()
{
    QFETCH(int, status);
    if (status == 0)
        kit_->service->drop("GET", "/api/room-facility-info");
    else
        kit_->service->reply("GET", "/api/room-facility-info", status,
            QByteArray(R"({"facility":[{"id":"x"}],"rooms":[]})"));

    // The spinner ends and a message says why the form is empty.
    auto page = openNewForm();
    // The failed load must also release the provider, or later pages would find it busy.
    QVERIFY(!facilityHolder()->busy());
    QVERIFY(page->failureMessage());
    QVERIFY(!page->failureMessage()->text().isEmpty());
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
    QCOMPARE(page->lineCount(), 0);

    // A lookup that arrived for an earlier form is not offered when this form's load fails: it
    // may be out of date (a room deleted since would be sent).
    kit_->service->reply("GET", "/api/room-facility-info", 200, facilityLookupBody);
    // The new form is built and loaded before the assignment destroys the old one, so a failed
    // form that is still alive does not disturb the load of the next.
    page = openNewForm();
    QVERIFY(!page->failureMessage());
    QCOMPARE(page->lineCount(), 4);
    // Destroys the form that loaded well before the failing one is built. After that, only the
    // provider could still hold its lookup.
    page.reset();
    kit_->service->reply("GET", "/api/room-facility-info", 500, QByteArray("{}"));
    page = openNewForm();
    QVERIFY(page->failureMessage());
    QCOMPARE(page->failureMessage()->text(), "The rooms and facilities could not be loaded.");
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
}

void TestRoomFacilityPages::saveBusyCoversAFormOpenedMeanwhile()
{
    auto first = openNewForm();
    // A request that gets no answer keeps the save running for the rest of the test, so the second
    // form is certain to open during it.
    kit_->service->hang("POST", "/api/room-facilities");
    QTest::mouseClick(first->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/room-facilities", 1));

    // The lookup still loads while the save is pending: a running save holds back other saves, not
    // loads.
    auto second = openNewForm();
    // This form has sent nothing itself, so its saving state can only come from the provider that
    // both forms share.
    QVERIFY(second->isSaving());
    second->validationchack();
    // No room is picked on the second form, but a new form sends even then. The single POST is
    // therefore due to the busy save and not to a refused entry.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", "/api/room-facilities").size(), 1);
}

// ---- Update form -----------------------------------------------------------------------------

void TestRoomFacilityPages::updateFormPrefill()
{
    auto page = openUpdateForm();
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update Room Facility");
    QVERIFY(page->titleBar()->backButton());
    QCOMPARE(page->roomField()->name(), "Room");
    QCOMPARE(page->facilityField()->name(), "Facility");
    QCOMPARE(page->chargeField()->name(), "Charge Type");
    QCOMPARE(page->chargeField()->options().hinttext, "Charge Type");
    QCOMPARE(page->roomField()->currentChoice(), std::optional<QString>("101"));
    // Facilities 30 and 31 have this same text, so the check cannot tell which one is selected.
    // updateSendsAndReloads() settles that through the "facility_id" it reads from the request.
    QCOMPARE(page->facilityField()->currentChoice(), std::optional<QString>("Mini Bar"));
    QCOMPARE(page->chargeField()->currentChoice(), std::optional<QString>("Yes"));
    // Rooms from the lookup; facilities from the loaded room facility.
    QCOMPARE(page->roomField()->options().items, (QStringList {"101", "102", "101", ""}));
    QCOMPARE(
        page->facilityField()->options().items, (QStringList {"Mini Bar", "Wi-Fi", "Mini Bar"}));
    // The charges are fixed by the form: neither the lookup nor the loaded room facility lists
    // them.
    QCOMPARE(page->chargeField()->options().items, (QStringList {"Yes", "No"}));
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QVERIFY(!page->failureMessage());
}

void TestRoomFacilityPages::updateSendsAndReloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("200") << 200 << QByteArray(R"({"message":"Room Facility Updated"})")
                         << QStringList {"floating: Room Facility Updated"};
    QTest::newRow("422, errors text") << 422 << QByteArray(R"({"errors":"Charge is invalid"})")
                                      << QStringList {"floating: Charge is invalid"};
    // A refusal without words to show is told by its status.
    QTest::newRow("422, errors object") << 422 << QByteArray(R"({"errors":{"charge":["invalid"]}})")
                                        << QStringList {"floating: " + crud::refusedText(422)};
    QTest::newRow("not JSON") << 502 << QByteArray("Bad Gateway")
                              << QStringList {"floating: " + crud::refusedText(502)};
}

void TestRoomFacilityPages::updateSendsAndReloads()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor self {"UpdateroomfacilityPage", QVariant::fromValue(row5)};
    // Makes the update page the current one first, so that the comparison at the end can show that
    // saving does not lead away from it.
    pageSlots->secoundscreenchange(self);
    auto page = openUpdateForm();
    kit_->service->reply("POST", "/api/room-facilities/5", status, body);

    // The row's values as they stand: the loaded room facility's own room 1 and "Mini Bar" 30,
    // never room 3 or facility 31, which bear the same texts.
    QVERIFY(pick(page->chargeField(), "No"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // No list page is open here, so this one request comes from the update itself. It is expected
    // for each data row, which means that a refused update asks for the list again too.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/room-facilities").size(), 1);

    const RecordedRequest r = kit_->service->requests("POST", "/api/room-facilities/5").first();
    // The update goes out as a POST with "_method=put" as its last field, not as an HTTP PUT. The
    // room and the facility are sent as ids, the charge as its text.
    QCOMPARE(
        sentFields(r), (QStringList {"room_id=1", "facility_id=30", "charge=No", "_method=put"}));
    QCOMPARE(notificationTexts(), shown);
    QCOMPARE(pageSlots->innerCurrent(), self);
    // The reload must not reset the form: the charge just picked stays, after a refusal as well,
    // so the user can correct the entry and press again.
    QCOMPARE(page->chargeField()->currentChoice(), std::optional<QString>("No"));
}

void TestRoomFacilityPages::updateRefusesUnmatchedChoices_data()
{
    QTest::addColumn<Allrommfacility>("row");
    // The ids the room facility loaded names its room and facility by; a field whose id is null
    // is named by the row's text alone.
    QTest::addColumn<QByteArray>("ids");
    QTest::addColumn<QString>("pickRoom"); // "" for none
    QTest::addColumn<QStringList>("errors"); // Room, Facility, Charge Type ("-" for none)

    // Each fragment takes the place of the two ids in edit5. A null id forces its field to be
    // matched by the row's text, while a number settles the field whatever the text says.
    const QByteArray facilityOnly = R"("room_id":null,"facility_id":30)";
    const QByteArray roomOnly = R"("room_id":1,"facility_id":null)";
    const QByteArray none = R"("room_id":null,"facility_id":null)";
    QTest::newRow("room matches nothing") << Allrommfacility {5, "Yes", "Mini Bar", "999"}
                                          << facilityOnly << ""
                                          << QStringList {"Select Room", "-", "-"};
    // Rooms 1 and 3 share the number: either could be meant.
    QTest::newRow("a number two rooms share") << Allrommfacility {5, "Yes", "Mini Bar", "101"}
                                              << facilityOnly << ""
                                              << QStringList {"Select Room", "-", "-"};
    QTest::newRow("room without number") << Allrommfacility {5, "Yes", "Mini Bar", std::nullopt}
                                         << facilityOnly << ""
                                         << QStringList {"Select Room", "-", "-"};
    // (A room without an id is not offered: it cannot be picked.)
    QTest::newRow("facility not offered") << Allrommfacility {5, "Yes", "Sauna", "101"}
                                          << roomOnly << ""
                                          << QStringList {"-", "Select Facility", "-"};
    QTest::newRow("no facility") << Allrommfacility {5, "Yes", std::nullopt, "101"} << roomOnly
                                 << "" << QStringList {"-", "Select Facility", "-"};
    // Both ids are null, but "102" and "Wi-Fi" each match one item only, so the texts are enough.
    // The loaded room facility does have the charge "Yes"; the error shows that the form takes the
    // charge from the row.
    QTest::newRow("no charge") << Allrommfacility {5, std::nullopt, "Wi-Fi", "102"} << none << ""
                               << QStringList {"-", "-", "Select Charge Type"};
    QTest::newRow("all three")
        << Allrommfacility {5, std::nullopt, std::nullopt, std::nullopt} << none << ""
        << QStringList {"Select Room", "Select Facility", "Select Charge Type"};
}

void TestRoomFacilityPages::updateRefusesUnmatchedChoices()
{
    QFETCH(Allrommfacility, row);
    QFETCH(QByteArray, ids);
    QFETCH(QString, pickRoom);
    QFETCH(QStringList, errors);

    // The constant is copied because replace() changes its object. The text searched for must
    // stand in edit5 letter for letter: after a change to the order or spacing there, nothing
    // would be replaced and the ids would stay.
    kit_->service->reply("GET", "/api/room-facilities/5", 200,
        QByteArray(edit5).replace(R"("room_id":1,"facility_id":30)", ids));
    auto page = openUpdateForm(row);
    if (pickRoom == "<empty>")
        QVERIFY(pick(page->roomField(), ""));
    // Loading has already made its requests, so the press is judged by whether the count grows
    // from here.
    const int before = kit_->service->requestCount();
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);

    QStringList got;
    for (DropdownTextFrom *f : {page->roomField(), page->facilityField(), page->chargeField()}) {
        got.append(f->errorText().value_or("-"));
        // The message stands under the drop-down, on screen.
        QLabel *label = f->errorLine();
        // Checks both directions: a field with an error shows its line, and a field without one
        // keeps the line hidden.
        QCOMPARE(label->isVisibleTo(page.get()), f->errorText().has_value());
        if (f->errorText())
            QCOMPARE(label->text(), *f->errorText());
    }
    QCOMPARE(got, errors);
    // A refused entry must leave neither the page nor the provider in the saving state, or the
    // next press would be ignored.
    QVERIFY(!page->isSaving());
    QVERIFY(!facilityHolder()->saveBusy());
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), before);
    // The errors stand at their fields only; a refusal made by the form itself raises no
    // notification.
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomFacilityPages::updateDecidesFromItsOwnLoad_data()
{
    QTest::addColumn<int>("status"); // of the second visit's load; 0: no reply
    QTest::newRow("500") << 500;
    // 299 is a marker of this table, not a status that is sent: the test answers 200 with a body
    // that lacks "roomFacility".
    QTest::newRow("not decodable") << 299;
    QTest::newRow("no reply") << 0;
}

// A visit whose own load fails offers nothing, though an earlier visit loaded the same room
// facility: that copy may be out of date, and sent back it would undo what changed since.
void TestRoomFacilityPages::updateDecidesFromItsOwnLoad()
{
    QFETCH(int, status);
    // The first visit loads well and its page is destroyed at once, so a copy of the room facility
    // can outlive it only in the provider.
    openUpdateForm().reset();

    if (status == 0)
        kit_->service->drop("GET", "/api/room-facilities/5");
    else
        kit_->service->reply("GET", "/api/room-facilities/5", status == 299 ? 200 : status,
            QByteArray(status == 299 ? R"({"rooms":[]})" : R"({"message":"down"})"));
    // The update would be accepted if it were sent, so the zero count at the end rests on the page
    // holding it back and not on a service that refuses.
    kit_->service->reply("POST", "/api/room-facilities/5", 200, QByteArray(R"({"message":"ok"})"));
    auto page = openUpdateForm();
    QVERIFY(page->failureMessage());
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
    // Calls the save step directly because the button is hidden. Hiding it is not enough: the step
    // itself must refuse when nothing was loaded.
    page->validationchack();
    pagekit::settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", "/api/room-facilities/5").size(), 0);
}

void TestRoomFacilityPages::updateFormChain_data()
{
    // For both status columns 0 means that the connection is dropped. For the room facility, 299
    // means a 200 whose body cannot be decoded.
    QTest::addColumn<int>("recordStatus");
    QTest::addColumn<int>("lookupStatus");
    QTest::addColumn<bool>("form"); // the form, else a message
    QTest::addColumn<int>("lookups"); // lookup requests made

    QTest::newRow("both arrive") << 200 << 200 << true << 1;
    // The chain stops at the first failure: without the room facility the lookup is not requested,
    // hence 0 in this row and the next two. When the lookup itself fails, it has been asked for
    // once.
    QTest::newRow("room facility fails") << 404 << 200 << false << 0;
    QTest::newRow("room facility not decodable") << 299 << 200 << false << 0;
    QTest::newRow("room facility, no reply") << 0 << 200 << false << 0;
    QTest::newRow("lookup fails") << 200 << 500 << false << 1;
    QTest::newRow("lookup, no reply") << 200 << 0 << false << 1;
}

void TestRoomFacilityPages::updateFormChain()
{
    QFETCH(int, recordStatus);
    QFETCH(int, lookupStatus);
    QFETCH(bool, form);
    QFETCH(int, lookups);

    // A status of 200 matches no branch here and leaves the reply set by init() in place; the same
    // goes for the lookup below.
    if (recordStatus == 0)
        kit_->service->drop("GET", "/api/room-facilities/5");
    else if (recordStatus == 299)
        kit_->service->reply("GET", "/api/room-facilities/5", 200, QByteArray(R"({"rooms":[]})"));
    else if (recordStatus != 200)
        kit_->service->reply("GET", "/api/room-facilities/5", recordStatus,
            QByteArray(R"({"message":"Not Found"})"));
    if (lookupStatus == 0)
        kit_->service->drop("GET", "/api/room-facility-info");
    else if (lookupStatus != 200)
        kit_->service->reply("GET", "/api/room-facility-info", lookupStatus, QByteArray("{}"));

    auto page = std::make_unique<UpdateroomfacilityPage>(row5);
    // While loading: only the spinner, no title bar.
    QVERIFY(page->isLoading());
    QVERIFY(!page->titleBar()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isLoading());
    QTRY_VERIFY(!facilityHolder()->busy());
    QVERIFY(page->titleBar()->isVisibleTo(page.get()));

    // The room facility is asked for first, the lookup only after it arrived.
    const QList<RecordedRequest> requests = kit_->service->requests();
    QVERIFY(!requests.isEmpty());
    // Only the first request is compared. That the lookup waits for the room facility to arrive
    // follows from the rows that expect no lookup at all when the first load fails.
    QCOMPARE(requests.first().path, "/api/room-facilities/5");
    // When the lookup is dropped, one request or more will do, so a request repeated after a lost
    // connection does not fail the test. The count in that data row is then not compared.
    if (lookupStatus != 0)
        QCOMPARE(kit_->service->requests("GET", "/api/room-facility-info").size(), lookups);
    else
        QVERIFY(!kit_->service->requests("GET", "/api/room-facility-info").isEmpty());

    // One flag decides all three: either the form with its button or the message, with no state in
    // which both or neither appear.
    QCOMPARE(page->failureMessage() == nullptr, form);
    QCOMPARE(page->roomField()->isVisibleTo(page.get()), form);
    QCOMPARE(page->saveButton()->isVisibleTo(page.get()), form);
    if (!form) {
        QVERIFY(!page->failureMessage()->text().isEmpty());
        page->validationchack();
        QTest::qWait(0);
        QVERIFY(kit_->service->requests("POST", "/api/room-facilities/5").isEmpty());
    }
}

void TestRoomFacilityPages::updateFormWaitsForItsOwnLoads()
{
    // Another page's lookup ends while this page's room facility is still on its way: the page
    // keeps its spinner instead of showing a half-loaded form.
    kit_->service->hang("GET", "/api/room-facilities/5");
    auto update = std::make_unique<UpdateroomfacilityPage>(row5);
    // openNewForm() runs the event loop until the new form has loaded, which gives the update page
    // the chance to react to the end of that load.
    auto other = openNewForm();
    // The provider is no longer busy although the update page is still waiting. The page therefore
    // cannot judge its own loading by this flag and has to follow its own requests.
    QVERIFY(!facilityHolder()->busy());
    QTest::qWait(0);
    QVERIFY(update->isLoading());
    QVERIFY(!update->failureMessage());
}

void TestRoomFacilityPages::anotherRoomFacilityIsNeverOffered()
{
    // Room facility 5 was loaded by an earlier visit; the load of 6 fails.
    openUpdateForm().reset();
    // Makes sure that the provider really kept room facility 5. Without that copy the checks below
    // would pass even if the page looked at the wrong id.
    QVERIFY(facilityHolder()->roomFacilityFor(5));
    kit_->service->reply("GET", "/api/room-facilities/6", 500, QByteArray("{}"));
    auto page = openUpdateForm(Allrommfacility {6, "No", "Wi-Fi", "102"});
    QVERIFY(page->failureMessage());
    // An empty list shows that the three facilities of room facility 5 were not borrowed for 6.
    QVERIFY(page->facilityField()->options().items.isEmpty());
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
}

void TestRoomFacilityPages::backArrowShowsPreviousPage()
{
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor list {"AllroomFacilityPage", {}};
    // The order of the two calls makes the list the page before the update page, which is where
    // the arrow has to lead.
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange({"UpdateroomfacilityPage", QVariant::fromValue(row5)});

    auto page = openUpdateForm();
    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    // Compares the whole descriptor, so the name and the empty argument of the list must both come
    // back as they were stored.
    QCOMPARE(pageSlots->innerCurrent(), list);
}

// Supplies main() with the application object that the widgets need and runs the class. The
// generated .moc file is included after it because a Q_OBJECT class defined in a .cpp file needs
// its meta-object code in the same file.
QTEST_MAIN(TestRoomFacilityPages)
#include "tst_roomfacilitypages.moc"
