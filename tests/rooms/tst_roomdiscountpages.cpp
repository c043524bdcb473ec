// The room-discount pages: the list, the new form and the update form, against the test service.

#include "roomstestkit.h"

#include "rooms/allroomdiscountpage.h"
#include "rooms/newroomdiscountpage.h"
#include "rooms/roomdiscountprovider.h"
#include "rooms/updateroomdiscountpage.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"

#include <QToolButton>

using namespace roomstest;
using allromdiscount::Allroomdiscount;

namespace {

// One path serves two calls: GET reads the list and POST creates a room discount. The service's
// replies and recorded requests are therefore looked up by method and path together.
const QString listPath = QStringLiteral("/api/room-discounts");
const QString lookupPath = QStringLiteral("/api/room-discount-info");

// The rows differ on purpose. The first mixes a plain date with a timestamp; the second has a year
// below 1000, a null discount and no number at all. Both must still load as rows, with blanks
// where a text is absent.
const QByteArray twoRows
    = R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31T00:00:00.000000Z",)"
      R"("discount":"10%","number":"102"},)"
      R"({"id":8,"start_date":"0999-03-07","end_date":"2024-12-25","discount":null}])";

// Two rooms numbered "102" (ids 2 and 5), a room without number or id, a discount without text or
// id: they name no record, so they are not offered.
const QByteArray lookup
    = R"({"discounts":[{"id":1,"discount":"10%"},{"id":2,"discount":"Eid 15%"},)"
      R"({"id":null}],)"
      R"("rooms":[{"id":1,"number":"101"},{"id":2,"number":"102"},)"
      R"({"id":5,"number":"102"},{"id":null}]})";

// room_id 5 is the second of the two rooms numbered "102", so a form that went by the number alone
// could send 2 instead. The discounts and rooms arrays are empty here, so the choices can only
// come from the look-up reply.
const QByteArray editRecord
    = R"({"roomDiscount":{"id":7,"hotel_id":1,"room_id":5,"discount_id":1,)"
      R"("start_date":"2024-03-07","end_date":"2024-03-31"},"discounts":[],"rooms":[]})";

// What the list is expected to make of the first entry in twoRows. It carries the texts "10%" and
// "102" but no room or discount id; those ids reach the update form through editRecord.
const Allroomdiscount row7 {7, QDate(2024, 3, 7), QDate(2024, 3, 31), "10%", "102"};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, apart from initTestCase,
// init and cleanup, which it calls around them. A slot ending in _data fills the table for the
// test of the same name, and that test then runs once per row.
class TestRoomDiscountPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Runs before each test and again before each data row, so replies and recorded requests do
    // not carry over. The replies set here are defaults: a test that needs another one sets it for
    // the same method and path before the load in question starts.
    void init()
    {
        kit_ = std::make_unique<Kit>();
        DatePicker::reset();
        // A fixed today keeps the date picker's opening day predictable; newFormSendsChosenIds
        // compares against this very date.
        Clock::setToday(QDate(2026, 1, 15));
        kit_->service->reply("GET", listPath, 200, twoRows);
        kit_->service->reply("GET", lookupPath, 200, lookup);
        kit_->service->reply("GET", "/api/room-discounts/7", 200, editRecord);
    }
    // Cleaning up here rather than at the end of each test matters because a failed QVERIFY
    // returns from the test at once. Qt Test still calls cleanup then, so the next test does not
    // inherit the picker's queued answers or the fixed clock.
    void cleanup()
    {
        kit_.reset();
        DatePicker::reset();
        Clock::setNow(QDateTime());
    }

    void listShowsRows();
    void listKeepsRowsWhenReloadFails();
    void editOpensUpdatePageWithRow();
    void updatePageNeedsItsRow_data();
    void updatePageNeedsItsRow();
    void deleteSendsOnceReloadsAndCloses_data();
    void deleteSendsOnceReloadsAndCloses();

    void newFormSendsChosenIds();
    void datePickerFillsFieldAndCancelKeepsIt();
    void typedDatesTravelAsTyped();
    void emptyDatesAreMarked();
    void unmatchedChoiceSendsNothing_data();
    void unmatchedChoiceSendsNothing();
    void newFormWhileLookupLoadsAndWhenItFails();

    void updateFormWaitsForBothLoads_data();
    void updateFormWaitsForBothLoads();
    void updateSendsRowIdsWhenUntouched();
    void updateFormWhenLookupFails();
    void backArrowShowsPreviousPage();

private:
    std::unique_ptr<Allroomdiscountpage> openList();
    template <class Page, class... Args> std::unique_ptr<Page> openForm(Args &&...args);

    // Made anew in init and dropped in cleanup. Pages are locals of the test functions, so they
    // are destroyed before the kit whose service they talk to.
    std::unique_ptr<Kit> kit_;
};

// Returns a list page whose first load has ended, whether it succeeded or not; callers set up
// other replies beforehand if they need them.
std::unique_ptr<Allroomdiscountpage> TestRoomDiscountPages::openList()
{
    auto page = std::make_unique<Allroomdiscountpage>();
    // On failure QTRY_VERIFY leaves the enclosing function with a bare return, which a function
    // returning a page cannot have. The lambda gives it a void function to leave. A timeout is
    // still recorded as a failure, but the caller gets the page and carries on.
    [&] { QTRY_VERIFY(!page->isBusy()); }();
    return page;
}

// Builds a form page from the given arguments, none for the new form, id and row for the update
// form, and waits until its fields are up.
template <class Page, class... Args>
std::unique_ptr<Page> TestRoomDiscountPages::openForm(Args &&...args)
{
    auto page = std::make_unique<Page>(std::forward<Args>(args)...);
    // Waits for the form itself and not just for loading to end, because loading also ends when
    // the look-up fails, and then there are no fields to work with.
    [&] { QTRY_VERIFY(page->showsForm()); }();
    return page;
}

void TestRoomDiscountPages::listShowsRows()
{
    // Built directly and not through openList, which would wait until the loading state checked
    // next is over.
    auto page = std::make_unique<Allroomdiscountpage>();
    // While the holder loads, only the spinner.
    QVERIFY(page->isBusy());
    // isVisibleTo tells whether the widget would be seen if the page were shown, so the check does
    // not depend on a window being on screen.
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));

    QCOMPARE(page->titleBar()->titleLabel()->text(), "All Room Discount");
    QVERIFY(!page->titleBar()->backButton());
    DataTable *table = page->table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList {"Room", "Discount", "Start Date", "End Date", "Action"}));
    // The second row has neither number nor discount; it stays in the table with empty cells and
    // is not dropped.
    QCOMPARE(columnTexts(table, 0), (QStringList {"102", ""}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"10%", ""}));
    // Months, days and years lose their leading zeros: "2024-03-07" becomes "2024-3-7" and
    // "0999-03-07" becomes "999-3-7".
    QCOMPARE(columnTexts(table, 2), (QStringList {"2024-3-7", "999-3-7"}));
    // The first end date arrives as "2024-03-31T00:00:00.000000Z"; only its date part is shown.
    QCOMPARE(columnTexts(table, 3), (QStringList {"2024-3-31", "2024-12-25"}));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    QCOMPARE(kit_->service->requests("GET", listPath).size(), 1);
}

// A reload whose reply cannot be read keeps the holder's rows, but the page does not pass them
// off as the answer: it says the list could not be loaded.
void TestRoomDiscountPages::listKeepsRowsWhenReloadFails()
{
    auto page = openList();
    // The status is 200, but the entry has no end_date. Unlike a missing number or a null
    // discount, that makes the whole reply unreadable, so room 202 must not turn up in the table.
    kit_->service->reply("GET", listPath, 200,
        R"([{"id":9,"start_date":"2024-05-01","discount":"5%","number":"202"}])");
    page->refreshdata();
    // The spinner is up as soon as refreshdata returns, so the wait that follows cannot pass on
    // the idle state left by the first load.
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->loadFailure()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    // The table is hidden but still holds the rows of the first load, which is why its texts can
    // be read here.
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"102", ""}));
    // The failure is told in the page itself, not by a notification as well.
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomDiscountPages::editOpensUpdatePageWithRow()
{
    auto page = openList();
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    // Emitting the table's signal stands in for a click on the row's edit action. The argument is
    // the row's position, 0, not its id, 7.
    Q_EMIT page->table()->editClicked(0);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown.name, "UpdateRoomDiscountPage");
    // The whole row travels as the page's argument, so the update page can be built from the
    // descriptor alone.
    QCOMPARE(shown.argument.value<Allroomdiscount>(), row7);

    // The page table hands back a plain QWidget that the caller owns. The cast below is what
    // proves that the right page was built.
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *update = qobject_cast<UpdateRoomDiscountPage *>(built.get());
    QVERIFY(update);
    QCOMPARE(update->id(), 7);
    QCOMPARE(update->row(), row7);
}

void TestRoomDiscountPages::updatePageNeedsItsRow_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("no argument") << QVariant();
    QTest::newRow("an id") << QVariant(qint64(7));
    // Everything is filled in except the id. The update form loads and saves under a path ending
    // in the id, so a row without one cannot be edited.
    QTest::newRow("a row without id") << QVariant::fromValue(
        Allroomdiscount {std::nullopt, QDate(2024, 3, 7), QDate(2024, 3, 8), "10%", "101"});
}

void TestRoomDiscountPages::updatePageNeedsItsRow()
{
    QFETCH(QVariant, argument);
    // With an unusable argument the page table must still return some widget, not null, but it
    // must not be the update form.
    std::unique_ptr<QWidget> built(
        PageTable::instance().build({QStringLiteral("UpdateRoomDiscountPage"), argument}));
    QVERIFY(built);
    QVERIFY(!qobject_cast<UpdateRoomDiscountPage *>(built.get()));
    // One turn of the event loop lets a request that was merely queued go out, so that the count
    // of 0 means something.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 0);
}

void TestRoomDiscountPages::deleteSendsOnceReloadsAndCloses_data()
{
    // Each row gives the service's answer to the DELETE and the notification texts expected from
    // it. The steps after the answer, reloading and closing the alert, are the same in every case.
    QTest::addColumn<int>("status"); // 0: the connection drops
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("deleted") << 200 << QByteArray(R"({"message":"Room Discount Deleted"})")
                             << QStringList {"Room Discount Deleted"};
    QTest::newRow("refused with a text") << 404 << QByteArray(R"({"errors":"No such discount"})")
                                         << QStringList {"No such discount"};
    // What the notification cannot show as a text is told by its status.
    QTest::newRow("refused with an object")
        << 422 << QByteArray(R"({"errors":{"id":["in use"]}})")
        << QStringList {crud::refusedText(422)};
    // Whether the discount went is not known: the user is told so.
    QTest::newRow("no reply") << 0 << QByteArray()
                              << QStringList {crud::noReplyText(crud::Act::Delete)};
}

void TestRoomDiscountPages::deleteSendsOnceReloadsAndCloses()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    auto page = openList();
    const QString path = QStringLiteral("/api/room-discounts/7");
    if (status == 0)
        kit_->service->drop("DELETE", path);
    else
        kit_->service->reply("DELETE", path, status, body);

    // Position 0 is the discount with id 7, hence the path above. The alert must be open as soon
    // as the signal returns.
    Q_EMIT page->table()->deleteClicked(0);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    // The second press comes while the first request is still under way. It must not start another
    // DELETE, which the count further down checks.
    alert->pressOk();
    alert->pressOk();
    // One GET from opening the page and one from the reload after the delete. The reload is
    // expected after a refusal or a dropped connection too.
    QTRY_COMPARE(kit_->service->requests("GET", listPath).size(), 2);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_VERIFY(!page->isBusy());
    if (status != 0) // a dropped request may be resent by the network layer itself
        QCOMPARE(kit_->service->requests("DELETE", path).size(), 1);
    const RecordedRequest r = kit_->service->requests("DELETE", path).first();
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // Comparing the whole list also proves that exactly one notification was shown.
    QCOMPARE(Notifications::texts(), shown);
}

void TestRoomDiscountPages::newFormSendsChosenIds()
{
    kit_->service->reply("POST", listPath, 200, R"({"message":"Room Discount Created"})");
    auto page = openForm<NewRoomDiscountPage>();
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Room Discount");
    QVERIFY(!page->titleBar()->backButton());
    QCOMPARE(page->saveButton()->button()->text(), "Save");
    // Both rooms numbered "102" are offered, since each has its own id; the entry with a null id
    // is left out. The look-up's four rooms thus give three choices.
    QCOMPARE(page->roomField()->options().items, (QStringList {"101", "102", "102"}));
    QCOMPARE(page->discountField()->options().items, (QStringList {"10%", "Eid 15%"}));
    QCOMPARE(page->startField()->lineEdit()->placeholderText(), "Start Date");
    QCOMPARE(page->endField()->lineEdit()->placeholderText(), "End Date");
    // The four fields stand in one row, in this order.
    QStringList names;
    for (FormField *f : page->form()->fields())
        names.append(f->name());
    QCOMPARE(names, (QStringList {"Room", "Discount", "Start", "End"}));

    // The second of the two rooms numbered "102".
    QVERIFY(pick(page->roomField(), "102", 1));
    QVERIFY(pick(page->discountField(), "Eid 15%"));
    // The answers queue up and are used in order, one for each time the picker opens: the first
    // for the start field, the second for the end field.
    DatePicker::setNextAnswer(QDate(2024, 3, 7));
    DatePicker::setNextAnswer(QDate(2024, 4, 1));
    tap(page->startField());
    QTRY_COMPARE(page->startField()->text(), "2024-3-7");
    tap(page->endField());
    QTRY_COMPARE(page->endField()->text(), "2024-4-1");
    // The picker opens on today and offers 2000-01-01 to 5000-01-01.
    const DatePicker::Options asked {QDate(2026, 1, 15), QDate(2000, 1, 1), QDate(5000, 1, 1)};
    // The end field's picker gets the same options as the start field's, even though a start date
    // has been picked by then: the choice does not narrow the range.
    QCOMPARE(DatePicker::requests(), (QList<DatePicker::Options> {asked, asked}));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The flag is set during the click itself. Checking it first makes sure that the wait below
    // sees the end of this save, not the time before it began.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    const RecordedRequest r = kit_->service->requests("POST", listPath).first();
    // The id of the room picked goes, not the other of its number.
    QCOMPARE(sentFields(r),
        (QStringList {"discount_id=2", "room_id=5", "start_date=2024-3-7", "end_date=2024-4-1"}));
    QCOMPARE(Notifications::texts(), QStringList {"Room Discount Created"});
    // The form keeps its values; nothing else is loaded.
    QCOMPARE(page->roomField()->currentChoice(), "102");
    QCOMPARE(page->startField()->text(), "2024-3-7");
    // The two are the GET of the look-up and the POST. A third would mean that the list or the
    // look-up had been loaded again.
    QCOMPARE(kit_->service->requestCount(), 2);
}

void TestRoomDiscountPages::datePickerFillsFieldAndCancelKeepsIt()
{
    auto page = openForm<NewRoomDiscountPage>();
    DatePicker::setNextAnswer(QDate(2024, 3, 7));
    tap(page->startField());
    QTRY_COMPARE(page->startField()->text(), "2024-3-7");
    QCOMPARE(page->startDate(), "2024-3-7");

    // An empty answer stands for a picker closed without a choice.
    DatePicker::setNextAnswer(std::nullopt);
    tap(page->startField());
    // A cancelled picker changes no text that could be waited for. The test waits for the second
    // opening instead, then lets the event loop turn once so that the empty answer has been dealt
    // with before the old date is checked.
    QTRY_COMPARE(DatePicker::requests().size(), 2);
    QTest::qWait(0);
    QCOMPARE(page->startField()->text(), "2024-3-7");
    QCOMPARE(page->startDate(), "2024-3-7");
    QCOMPARE(page->endField()->text(), "");
}

void TestRoomDiscountPages::typedDatesTravelAsTyped()
{
    kit_->service->reply("POST", listPath, 200, R"({"message":"ok"})");
    auto page = openForm<NewRoomDiscountPage>();
    QVERIFY(pick(page->roomField(), "101"));
    QVERIFY(pick(page->discountField(), "10%"));
    // Typed text is neither parsed nor rewritten: the zeros in "2024-03-07" stay, where a picked
    // date would read "2024-3-7", and "next week" goes out as it is.
    type(page->startField(), "2024-03-07");
    type(page->endField(), "next week");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", listPath).size(), 1);
    QCOMPARE(sentFields(kit_->service->requests("POST", listPath).first()),
        (QStringList {
            "discount_id=1", "room_id=1", "start_date=2024-03-07", "end_date=next week"}));
}

void TestRoomDiscountPages::emptyDatesAreMarked()
{
    auto page = openForm<NewRoomDiscountPage>();
    // Room and discount are picked, so the empty dates are the only thing that can hold the save
    // back.
    QVERIFY(pick(page->roomField(), "101"));
    QVERIFY(pick(page->discountField(), "10%"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The marks are there right after the click, with no waiting: the check runs before anything
    // is sent.
    QCOMPARE(page->startField()->errorText(), "Enter Start Date");
    QCOMPARE(page->endField()->errorText(), "Enter end date");
    QVERIFY(!page->roomField()->isInvalid());
    QVERIFY(!page->isSaving());
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", listPath).size(), 0);
}

void TestRoomDiscountPages::unmatchedChoiceSendsNothing_data()
{
    QTest::addColumn<QString>("room"); // "" : nothing picked
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("roomError");
    QTest::addColumn<QString>("discountError");

    // The empty room and discount make the test clear both selections, and both fields are then
    // expected to show their error.
    QTest::newRow("nothing picked") << ""
                                    << ""
                                    << "Select Room"
                                    << "Select Discount";
    // (An entry without an id is not offered, so it cannot be picked.)
}

void TestRoomDiscountPages::unmatchedChoiceSendsNothing()
{
    QFETCH(QString, room);
    QFETCH(QString, discount);
    QFETCH(QString, roomError);
    QFETCH(QString, discountError);

    kit_->service->reply("POST", listPath, 200, R"({"message":"ok"})");
    auto page = openForm<NewRoomDiscountPage>();
    // The dates are filled in so that they cannot be the reason when the second save is refused.
    type(page->startField(), "2024-3-7");
    type(page->endField(), "2024-3-9");
    // A first save with rooms that match leaves their ids behind...
    QVERIFY(pick(page->roomField(), "102"));
    QVERIFY(pick(page->discountField(), "Eid 15%"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->isSaving());
    QCOMPARE(kit_->service->requests("POST", listPath).size(), 1);
    // ...which a choice that matches nothing must not send again.
    if (room.isEmpty())
        page->roomField()->setSelectedItem(QString()); // as on a fresh form
    else
        QVERIFY(pick(page->roomField(), room));
    if (discount.isEmpty())
        page->discountField()->setSelectedItem(QString());
    else
        QVERIFY(pick(page->discountField(), discount));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // No waiting here: a refused save must not enter the saving state at all.
    QVERIFY(!page->isSaving());
    // Whether a field should be marked follows from its expected error text, so a data row with an
    // empty text would expect that field to be unmarked.
    QCOMPARE(page->roomField()->isInvalid(), !roomError.isEmpty());
    QCOMPARE(page->discountField()->isInvalid(), !discountError.isEmpty());
    QCOMPARE(errorLine(page.get(), page->roomField()), roomError);
    QCOMPARE(errorLine(page.get(), page->discountField()), discountError);
    QTest::qWait(0);
    // Still the one request from the first save.
    QCOMPARE(kit_->service->requests("POST", listPath).size(), 1);

    // Choosing real entries clears the marks on the next save, which goes out.
    QVERIFY(pick(page->roomField(), "101"));
    QVERIFY(pick(page->discountField(), "10%"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", listPath).size(), 2);
    QCOMPARE(errorLine(page.get(), page->roomField()), "");
    // The first save sent discount 2 and one of the rooms numbered "102". Ids of 1 and 1 here show
    // that the new choices are sent and nothing is left over. Only the first two fields are
    // compared, as the dates have not changed.
    QCOMPARE(sentFields(kit_->service->requests("POST", listPath).last()).mid(0, 2),
        (QStringList {"discount_id=1", "room_id=1"}));
}

void TestRoomDiscountPages::newFormWhileLookupLoadsAndWhenItFails()
{
    // Set before the page is built, because building it starts the look-up.
    kit_->service->reply("GET", lookupPath, 500, R"({"message":"Server Error"})");
    NewRoomDiscountPage page;
    // While the holder loads, a spinner stands in place of the whole page.
    QVERIFY(page.isLoading());
    QVERIFY(!page.titleBar()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isLoading());
    // No look-up: a line says so, no fields and no button, no endless spinner.
    QVERIFY(page.titleBar()->isVisibleTo(&page));
    QVERIFY(!page.showsForm());
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QVERIFY(!page.roomField()->isVisibleTo(&page));
    QVERIFY(!page.saveButton()->isVisibleTo(&page));
    // Called directly, as the button is hidden and cannot be clicked. Without a look-up there are
    // no ids to send, so even this call must not lead to a POST.
    page.validationchack();
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", listPath).size(), 0);

    // A later successful look-up load brings the fields.
    kit_->service->reply("GET", lookupPath, 200, lookup);
    // The load is started on the shared holder, not on the page. The page that is already open
    // must notice the change and put up its fields without being rebuilt.
    Registry::instance().get<RoomdiscountProvider>()->getroomdiscount();
    QTRY_VERIFY(page.showsForm());
    QVERIFY(!page.unavailableLabel()->isVisibleTo(&page));
    QVERIFY(page.roomField()->isVisibleTo(&page));
    QCOMPARE(page.roomField()->options().items.size(), 3); // (not the room without an id)
}

void TestRoomDiscountPages::updateFormWaitsForBothLoads_data()
{
    // Both orders are tried, since the form needs the record and the look-up and neither is sure
    // to arrive first.
    QTest::addColumn<QString>("later"); // the path whose reply comes second
    QTest::newRow("room discount first") << lookupPath;
    QTest::newRow("look-up first") << QStringLiteral("/api/room-discounts/7");
}

void TestRoomDiscountPages::updateFormWaitsForBothLoads()
{
    QFETCH(QString, later);
    ReplyOptions slow;
    slow.delayMs = 500;
    // Only one of the two replies is delayed, by half a second, so the other arrives first. The
    // body has to match the path, hence the choice between lookup and editRecord.
    kit_->service->reply("GET", later, 200, later == lookupPath ? lookup : editRecord, slow);

    auto *holder = Registry::instance().get<RoomdiscountProvider>();
    // Created before the page, so that no change caused by the page's own loads is missed.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    UpdateRoomDiscountPage page(7, row7);
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Room Discount");
    QVERIFY(page.titleBar()->backButton()); // above the spinner too
    QVERIFY(page.titleBar()->isVisibleTo(&page));
    QVERIFY(page.isLoading());

    // The first load has ended and cleared the holder's flag: still the spinner.
    QVERIFY(changed.wait());
    // The holder is idle here although the second reply is still to come. This is why the page
    // keeps its own opening state: going by busy() alone would show a half-filled form.
    QVERIFY(!holder->busy());
    QVERIFY(page.isOpening());
    QVERIFY(page.isLoading());
    QVERIFY(!page.showsForm());

    QTRY_VERIFY(!page.isOpening());
    QVERIFY(page.showsForm());
    QVERIFY(page.roomField()->isVisibleTo(&page));
    QCOMPARE(page.saveButton()->button()->text(), "Update");
    // The record's room_id 5 and discount_id 1 are turned into the texts of the look-up.
    QCOMPARE(page.roomField()->currentChoice(), "102");
    QCOMPARE(page.discountField()->currentChoice(), "10%");
    QCOMPARE(page.startField()->text(), "2024-3-7");
    QCOMPARE(page.endField()->text(), "2024-3-31");
    QCOMPARE(page.startDate(), "2024-3-7");
    QCOMPARE(page.endDate(), "2024-3-31");
    // Each load runs once; waiting for both must not start either of them again.
    QCOMPARE(kit_->service->requests("GET", "/api/room-discounts/7").size(), 1);
    QCOMPARE(kit_->service->requests("GET", lookupPath).size(), 1);
}

void TestRoomDiscountPages::updateSendsRowIdsWhenUntouched()
{
    const QString path = QStringLiteral("/api/room-discounts/7");
    // The update goes out as a POST with an extra field _method=put. Refusing it with 422 lets the
    // test check that the form keeps its values after a failed save.
    kit_->service->reply("POST", path, 422,
        R"({"message":"The given data was invalid.","errors":{"end_date":["must follow start"]}})");
    auto page = openForm<UpdateRoomDiscountPage>(7, row7);
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());

    const RecordedRequest r = kit_->service->requests("POST", path).first();
    // "102" names rooms 2 and 5: the room discount's own, 5, as loaded; "10%" is discount 1.
    QCOMPARE(sentFields(r),
        (QStringList {"discount_id=1", "room_id=5", "start_date=2024-3-7", "end_date=2024-3-31",
            "_method=put"}));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    // The errors object is written out as text and takes the place of the general message. A
    // refused delete differs: there an object is replaced by a text for the status.
    QCOMPARE(Notifications::texts(), QStringList {"{end_date: [must follow start]}"});
    // The form stays with its values and the list is not reloaded.
    QCOMPARE(page->endField()->text(), "2024-3-31");
    QCOMPARE(kit_->service->requests("GET", listPath).size(), 0);

    // A picked date replaces the row's.
    DatePicker::setNextAnswer(QDate(2024, 4, 2));
    tap(page->endField());
    QTRY_COMPARE(page->endField()->text(), "2024-4-2");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", path).size(), 2);
    // Counting from 0, the fields are discount_id, room_id, start_date and end_date, so position 3
    // is the end date.
    QCOMPARE(sentFields(kit_->service->requests("POST", path).last()).at(3), "end_date=2024-4-2");
}

void TestRoomDiscountPages::updateFormWhenLookupFails()
{
    // Only the look-up is dropped; the record still loads. One of the two is not enough to show
    // the form.
    kit_->service->drop("GET", lookupPath);
    UpdateRoomDiscountPage page(7, row7);
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.showsForm());
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QVERIFY(!page.saveButton()->isVisibleTo(&page));
    // The back arrow has to stay, or the user could not leave a page that has neither fields nor a
    // button.
    QVERIFY(page.titleBar()->backButton()->isVisibleTo(&page));
}

void TestRoomDiscountPages::backArrowShowsPreviousPage()
{
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor list {QStringLiteral("Allroomdiscountpage"), {}};
    // Two page changes give the controller a previous page to go back to: first the list, then the
    // update form.
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange(
        {QStringLiteral("UpdateRoomDiscountPage"), QVariant::fromValue(row7)});

    // Built by hand and not by the page table. The arrow must work through the shared controller,
    // whoever created the page.
    UpdateRoomDiscountPage page(7, row7);
    QTest::mouseClick(page.titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(pageSlots->innerCurrent(), list);
}

// Provides main with a QApplication, which widgets need. The moc output is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRoomDiscountPages)
#include "tst_roomdiscountpages.moc"
