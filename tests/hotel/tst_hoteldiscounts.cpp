// The hotel's discount periods: the records, the holder's requests, the list, the new and the
// update page, against the test service.

#include "hotelsetuptestkit.h"

#include "hotel/allhoteldiscountpage.h"
#include "hotel/discountprovider.h"
#include "hotel/editdiscountpage.h"
#include "hotel/edithoteldiscount.h"
#include "hotel/newdiscountpage.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/pagetitlebar.h"

using namespace hotelsetuptest;
using allhoteldiscount::Allhoteldiscount;

namespace {

const QString discountsPath = QStringLiteral("/api/discounts");
const QString periodsPath = QStringLiteral("/api/hotel-discounts");

// Two discounts read "Eid 15%" (ids 2 and 5); one has no text.
const QByteArray discounts = R"([{"id":1,"discount":"10%"},{"id":2,"discount":"Eid 15%"},)"
                             R"({"id":5,"discount":"Eid 15%"},{"id":6}])";

// Row 0 is period 7 and row 1 is period 8, and the tests below address them by these indexes.
// Period 7's end carries a time and a zone, of which only 28 February may survive; period 8
// crosses a year end and has no discount.
const QByteArray periods
    = R"([{"id":7,"start_date":"2025-01-09","end_date":"2025-02-28T18:30:00.000000Z",)"
      R"("discount":"10%"},)"
      R"({"id":8,"start_date":"2025-12-15","end_date":"2026-01-05","discount":null}])";

// Dereferences the decoded list without asking whether there is one, so the fixture above has to
// stay decodable; decode() runs over the same body and reports it if it does not.
QList<Allhoteldiscount> periodRows()
{
    return *allhoteldiscount::allhoteldiscountFromJson(periods);
}

} // namespace

// Each test starts from the replies set in init(). A test that needs another answer sets it again
// for the same method and path before it builds its page, because the pages start loading in their
// constructors.
class TestHotelDiscounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    void init()
    {
        // The kit comes first: the replies below are registered on its service.
        kit_ = std::make_unique<Kit>();
        DatePicker::reset();
        // A fixed day makes the picker's request predictable; newPeriodFromPickedDates() compares
        // it with 4 March 2026.
        Clock::setToday(QDate(2026, 3, 4));
        kit_->service->reply("GET", discountsPath, 200, discounts);
        kit_->service->reply("GET", periodsPath, 200, periods);
        // The update page loads this single record besides the list of discounts. Its discount_id
        // is the text "1" where the list has the number 1, and its end date agrees with the list's
        // row for period 7.
        kit_->service->reply("GET", periodsPath + "/7", 200,
            R"({"id":7,"hotel_id":"1","discount_id":"1","start_date":"2025-01-09",)"
            R"("end_date":"2025-02-28"})");
    }
    void cleanup()
    {
        // The picker's queued answers and the clock are static and outlive the kit, so they are
        // put back separately; an answer left in the queue would otherwise be given to the next
        // test's first tap.
        kit_.reset();
        DatePicker::reset();
        Clock::setNow(QDateTime());
    }

    void decode_data();
    void decode();
    void headersOfEveryRequest();

    void listShowsPeriods();
    void deleteReloadsWhateverTheOutcome_data();
    void deleteReloadsWhateverTheOutcome();
    void editOpensUpdatePageWithRow();

    void newPeriodFromPickedDates();
    void datesComeFromThePickerOnly();
    void incompletePeriodSendsNothing_data();
    void incompletePeriodSendsNothing();
    void createReplies_data();
    void createReplies();
    void discountsThatFailToLoadAreSaidSo();

    void updatePageWaitsForItsLoads();
    void untouchedUpdateSendsTheRow();
    void picksSurviveATypeChange();
    void updateErrorsShownAndPeriodsReloaded();
    void updateWithUnmatchedDiscountSendsNothing();
    void anotherPeriodsLateLoadNamesNoDiscount_data();
    void anotherPeriodsLateLoadNamesNoDiscount();

private:
    std::unique_ptr<NewDiscountPage> openNew();
    // row is an index into periodRows(), not an id: 0 opens period 7 and 1 opens period 8.
    std::unique_ptr<EditDiscountPage> openEdit(int row = 0);
    std::unique_ptr<Kit> kit_;
};

// The refused bodies hold a single record with one bad or absent value, and that is enough to fail
// the list as a whole; the record is not skipped as the permission list skips an element that is
// no object.
void TestHotelDiscounts::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::newRow("two periods") << periods << true;
    QTest::newRow("start date missing")
        << QByteArray(R"([{"id":1,"end_date":"2025-01-09"}])") << false;
    QTest::newRow("a date that is no date")
        << QByteArray(R"([{"start_date":"soon","end_date":"2025-01-09"}])") << false;
    QTest::newRow("a date as a number")
        << QByteArray(R"([{"start_date":20250109,"end_date":"2025-01-09"}])") << false;
    QTest::newRow("discount as a number")
        << QByteArray(R"([{"start_date":"2025-01-09","end_date":"2025-01-09","discount":10}])")
        << false;
}

void TestHotelDiscounts::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    const auto list = allhoteldiscount::allhoteldiscountFromJson(body);
    QCOMPARE(list.has_value(), ok);
    // A refused row has no list to look into. The values below are those of the periods fixture,
    // the one accepted body, so another accepted row would need its own expectations.
    if (!ok)
        return;
    // A date sent with a time keeps its calendar date; dates go back padded.
    QCOMPARE(list->at(0).endDate, QDate(2025, 2, 28));
    QCOMPARE(jsonText(list->at(0).toJson()),
        R"({"id":7,"start_date":"2025-01-09","end_date":"2025-02-28","discount":"10%"})");

    // The single record follows the same date rule, here with a time that has no zone:
    // 2025-01-09T10:00:00 becomes 9 January.
    const auto one = edithoteldiscount::edithoteldiscountFromJson(
        R"({"id":7,"hotel_id":"1","discount_id":"3","start_date":"2025-01-09T10:00:00",)"
        R"("end_date":"2025-01-10"})");
    QVERIFY(one);
    QCOMPARE(one->discountId, "3");
    QCOMPARE(one->startDate, QDate(2025, 1, 9));
    QVERIFY(!edithoteldiscount::edithoteldiscountFromJson(R"({"id":7,"hotel_id":1})"));
}

// Calls the holder directly, without a page, so that one test sees its six requests side by side
// and a changed header shows up whichever page would have sent it.
void TestHotelDiscounts::headersOfEveryRequest()
{
    auto *holder = Registry::instance().get<Discountprovider>();
    kit_->service->reply("POST", periodsPath, 200, R"({"message":"ok"})");
    kit_->service->reply("POST", periodsPath + "/7", 200, R"({"message":"ok"})");
    kit_->service->reply("DELETE", periodsPath + "/7", 200, R"({"message":"ok"})");
    holder->getalldiscount();
    holder->getallhoteldiscount();
    holder->getedithoteldiscount(7);
    holder->newhoteldiscount("1", "2025-1-9", "2025-1-10", nullptr);
    holder->hoteldiscountupdate("1", "2025-1-9", "2025-1-10", nullptr, 7);
    holder->deletediscount(nullptr, 7);
    // The calls only start their requests. Without waiting for all six, the loop below could pass
    // over the ones recorded so far and miss the rest.
    QVERIFY(kit_->service->waitForRequests(6));
    for (const RecordedRequest &r : kit_->service->requests()) {
        QCOMPARE(r.header("accept"), "application/json");
        // The list of discounts is read without a token.
        QCOMPARE(r.header("authorization"),
            r.path == discountsPath ? QByteArray() : "Bearer " + token.toUtf8());
        // Both writes are multipart forms. The three reads and the DELETE must not name a content
        // type at all.
        if (r.method == "POST")
            QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
        else
            QVERIFY(!r.hasHeader("content-type"));
    }
    // An update travels as a POST whose last field, _method=put, names the verb meant. The dates
    // go out exactly as they were passed in, so "2025-1-9" is not padded on the way.
    const RecordedRequest update = kit_->service->requests("POST", periodsPath + "/7").first();
    QCOMPARE(sentFields(update),
        (QStringList {
            "start_date=2025-1-9", "end_date=2025-1-10", "discount_id=1", "_method=put"}));
}

void TestHotelDiscounts::listShowsPeriods()
{
    AllhotelDiscountPAge page;
    // While its load runs the spinner stands under the page's title.
    QVERIFY(page.isBusy());
    QVERIFY(page.titleBar()->isVisibleTo(&page));
    QVERIFY(page.spinner()->isVisibleTo(&page));
    QVERIFY(!page.table()->isVisibleTo(&page));
    // The load is asynchronous, so the table is looked at only after the page stops being busy;
    // before that it is hidden, as checked above.
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Hotel Discount");
    DataTable *table = page.table();
    QCOMPARE(headerTexts(table), (QStringList {"Discount", "Start Date", "End Date", "Action"}));
    // Period 8 has a null discount, which the list shows as an empty cell, while the dropdown of
    // the new page writes "null" for a discount without text.
    QCOMPARE(columnTexts(table, 0), (QStringList {"10%", ""}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"2025-1-9", "2025-12-15"}));
    // The end sent as 2025-02-28T18:30 in UTC stays on the 28th whatever zone the test runs in,
    // and month and day lose their leading zeros: 2026-01-05 reads "2026-1-5".
    QCOMPARE(columnTexts(table, 2), (QStringList {"2025-2-28", "2026-1-5"}));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
}

// The two rows differ in the service's answer to the DELETE and in the notice it causes. The
// number of requests expected is the same for both.
void TestHotelDiscounts::deleteReloadsWhateverTheOutcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("deleted") << 200 << QByteArray(R"({"message":"Discount Deleted"})")
                             << QStringList {"floating: Discount Deleted"};
    QTest::newRow("refused: its errors shown") << 409 << QByteArray(R"({"errors":"Period in use"})")
                                               << QStringList {"floating: Period in use"};
}

void TestHotelDiscounts::deleteReloadsWhateverTheOutcome()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    const QString path = periodsPath + "/8";
    kit_->service->reply("DELETE", path, status, body);
    AllhotelDiscountPAge page;
    QTRY_VERIFY(!page.isBusy());
    // The signal carries a row index, not an id: row 1 is period 8, hence the "/8" in the path
    // above.
    Q_EMIT page.table()->deleteClicked(1);
    // value(0) gives a null pointer when no alert is open, so the test fails at the check below
    // instead of reading past an empty list.
    Alert *alert = AlertSeam::openAlerts().value(0);
    QVERIFY(alert);
    // Ok is pressed twice in a row, as a double click would do; the count of DELETE requests below
    // must still be one.
    alert->pressOk();
    alert->pressOk();
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // One GET comes from opening the page and the second from the reload, which the 409 row
    // expects just like the 200 row.
    QTRY_COMPARE(kit_->service->requests("GET", periodsPath).size(), 2);
    QCOMPARE(kit_->service->requests("DELETE", path).size(), 1);
    QTRY_COMPARE(notificationTexts(), shown);
}

void TestHotelDiscounts::editOpensUpdatePageWithRow()
{
    AllhotelDiscountPAge page;
    QTRY_VERIFY(!page.isBusy());
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    Q_EMIT page.table()->editClicked(0);
    const PageDescriptor shown = pageSlots->innerCurrent();
    QCOMPARE(shown.name, "EditDiscountPage");
    // The whole row travels as the descriptor's argument, not just its id, so the update page has
    // the dates and the discount's text before its own loads answer.
    QCOMPARE(shown.argument.value<Allhoteldiscount>(), periodRows().at(0));
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *edit = qobject_cast<EditDiscountPage *>(built.get());
    QVERIFY(edit);
    QCOMPARE(edit->periodId(), 7);
    QVERIFY(!edit->titleBar()->backButton());

    // The same page name with a bare id as its argument does not build an update page: the page
    // table accepts the row type alone here and returns some other widget.
    std::unique_ptr<QWidget> inert(
        PageTable::instance().build({QStringLiteral("EditDiscountPage"), QVariant(qint64(7))}));
    QVERIFY(!qobject_cast<EditDiscountPage *>(inert.get()));
}

std::unique_ptr<NewDiscountPage> TestHotelDiscounts::openNew()
{
    auto page = std::make_unique<NewDiscountPage>();
    // QTRY_VERIFY leaves its function with a plain return when it fails, which a function
    // returning a page cannot contain; the lambda takes that return. The failure is recorded, but
    // the page is still handed back and the calling test goes on.
    [&] { QTRY_VERIFY(page->showsForm()); }();
    return page;
}

std::unique_ptr<EditDiscountPage> TestHotelDiscounts::openEdit(int row)
{
    // The id is dereferenced below, so a row added to the fixture for this helper needs one.
    const Allhoteldiscount period = periodRows().at(row);
    auto page = std::make_unique<EditDiscountPage>(period, *period.id);
    [&] { QTRY_VERIFY(page->showsForm()); }();
    return page;
}

void TestHotelDiscounts::newPeriodFromPickedDates()
{
    kit_->service->reply("POST", periodsPath, 200, R"({"message":"Hotel Discount Created"})");
    auto page = openNew();
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Discount");
    QCOMPARE(page->saveButton()->button()->text(), "Save");
    QCOMPARE(
        formFieldNames(page->form()), (QStringList {"Discount Type", "Start Date", "End Date"}));
    // Discounts with the same text are all kept, in the service's order, and the one without text
    // is listed as "null". A text alone therefore does not name a discount, which is why pick()
    // takes an index among equal texts.
    QCOMPARE(page->discountField()->options().items,
        (QStringList {"10%", "Eid 15%", "Eid 15%", "null"}));
    QCOMPARE(page->discountField()->currentChoice(), std::nullopt);

    // The second of the two discounts reading "Eid 15%".
    QVERIFY(pick(page->discountField(), "Eid 15%", 1));
    // Answers are used up in the order they are queued: the first goes to the start field's tap,
    // the second to the end field's. The wait between the two taps keeps them from changing
    // places.
    DatePicker::setNextAnswer(QDate(2025, 1, 9));
    DatePicker::setNextAnswer(QDate(2025, 10, 31));
    tap(page->startField());
    QTRY_COMPARE(page->startField()->text(), "2025-1-9");
    tap(page->endField());
    QTRY_COMPARE(page->endField()->text(), "2025-10-31");
    // Both fields ask the same thing: the clock's day and the bounds 2000-01-01 and 2050-01-01.
    // The start just picked, 9 January 2025, alters nothing in what the end field asks.
    const DatePicker::Options asked {QDate(2026, 3, 4), QDate(2000, 1, 1), QDate(2050, 1, 1)};
    QCOMPARE(DatePicker::requests(), (QList<DatePicker::Options> {asked, asked}));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Holds straight after the click, because the reply cannot be handled before the event loop
    // runs again.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // The id of the discount picked goes, not the other of its text; dates unpadded.
    QCOMPARE(sentFields(kit_->service->requests("POST", periodsPath).first()),
        (QStringList {"start_date=2025-1-9", "end_date=2025-10-31", "discount_id=5"}));
    QCOMPARE(notificationTexts(), QStringList {"floating: Hotel Discount Created"});
    // Nothing is reloaded; the form keeps its values.
    QCOMPARE(kit_->service->requests("GET", periodsPath).size(), 0);
    // A saved period leaves the form filled in, so a second save would start from the same values.
    QCOMPARE(page->startField()->text(), "2025-1-9");
}

void TestHotelDiscounts::datesComeFromThePickerOnly()
{
    auto page = openNew();
    DatePicker::setNextAnswer(QDate(2025, 3, 7));
    tap(page->startField());
    QTRY_COMPARE(page->startDate(), "2025-3-7");

    // A cancelled picker keeps the field and the date.
    DatePicker::setNextAnswer(std::nullopt);
    tap(page->startField());
    // The second request proves that the picker was asked; the turn of the event loop after it
    // lets the cancelled answer arrive before the field is checked for having stayed as it was.
    QTRY_COMPARE(DatePicker::requests().size(), 2);
    QTest::qWait(0);
    QCOMPARE(page->startField()->text(), "2025-3-7");
    QCOMPARE(page->startDate(), "2025-3-7");

    // Typing changes nothing: what is shown is what is sent.
    QVERIFY(page->startField()->lineEdit()->isReadOnly());
    DatePicker::setNextAnswer(std::nullopt);
    page->startField()->lineEdit()->setFocus();
    // The keys go to the line edit itself, past the tap that opens the picker. Neither the letters
    // nor the Backspace may alter the text, or it would differ from startDate(), the value that is
    // sent.
    QTest::keyClicks(page->startField()->lineEdit(), "2030-01-01");
    QTest::keyClick(page->startField()->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(page->startField()->text(), "2025-3-7");
    QCOMPARE(page->startDate(), "2025-3-7");
    // Neither the focus nor the keys opened the picker.
    QCOMPARE(DatePicker::requests().size(), 2);
}

void TestHotelDiscounts::incompletePeriodSendsNothing_data()
{
    QTest::addColumn<QString>("discount"); // "" : none picked
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("end");
    QTest::addColumn<QStringList>("marks"); // the three fields' lines
    // The marks stand in the order discount type, start date, end date, and an empty text means
    // that the field shows no error line.
    QTest::newRow("nothing") << "" << false << false
                             << QStringList {
                                    "Select Discount Type", "Select Start Date", "Select End Date"};
    QTest::newRow("no discount type")
        << "" << true << true << QStringList {"Select Discount Type", "", ""};
    // Listed as "null", a discount without text is still a pick of its own.
    QTest::newRow("a discount without text, no end date")
        << "null" << true << false << QStringList {"", "", "Select End Date"};
    QTest::newRow("no end date") << "10%" << true << false
                                 << QStringList {"", "", "Select End Date"};
}

void TestHotelDiscounts::incompletePeriodSendsNothing()
{
    QFETCH(QString, discount);
    QFETCH(bool, start);
    QFETCH(bool, end);
    QFETCH(QStringList, marks);
    auto page = openNew();
    // An empty cell leaves the dropdown untouched, which is not the same as picking the entry
    // "null".
    if (!discount.isEmpty())
        QVERIFY(pick(page->discountField(), discount));
    if (start) {
        DatePicker::setNextAnswer(QDate(2025, 1, 9));
        tap(page->startField());
        QTRY_COMPARE(page->startDate(), "2025-1-9");
    }
    if (end) {
        DatePicker::setNextAnswer(QDate(2025, 1, 19));
        tap(page->endField());
        QTRY_COMPARE(page->endDate(), "2025-1-19");
    }
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Validation runs within the click, so a page that refuses to send is not saving even for a
    // moment.
    QVERIFY(!page->isSaving());
    QCOMPARE(
        (QStringList {errorLine(page.get(), page->discountField()),
            errorLine(page.get(), page->startField()), errorLine(page.get(), page->endField())}),
        marks);
    // Gives a request queued by mistake a turn of the event loop before the count; without it the
    // zero below could be read too early.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", periodsPath).size(), 0);
}

void TestHotelDiscounts::createReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    // The errors object is shown in a plain form without quotes: {"end_date":["must follow
    // start"]} reads {end_date: [must follow start]}.
    QTest::newRow("refused: its errors shown")
        << 422 << QByteArray(R"({"errors":{"end_date":["must follow start"]}})")
        << QStringList {"floating: {end_date: [must follow start]}"};
    // A body that is not JSON has no errors to show, so the notice is the general text for its
    // status, here 500.
    QTest::newRow("no JSON") << 500 << QByteArray("<html>")
                             << QStringList {"floating: " + crud::refusedText(500)};
}

void TestHotelDiscounts::createReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    kit_->service->reply("POST", periodsPath, status, body);
    auto page = openNew();
    QVERIFY(pick(page->discountField(), "10%"));
    DatePicker::setNextAnswer(QDate(2025, 1, 9));
    // The end, 8 January, lies a day before the start, 9 January. The page sends the period all
    // the same: the order of the two dates is judged by the service, whose refusal is what the
    // first row shows.
    DatePicker::setNextAnswer(QDate(2025, 1, 8));
    tap(page->startField());
    QTRY_COMPARE(page->startDate(), "2025-1-9");
    tap(page->endField());
    QTRY_COMPARE(page->endDate(), "2025-1-8");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    // The reply's body is also written to the console as it came, even where the notice shows only
    // a general text.
    QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
    // A refused period keeps its pick, so the user can correct the form and save again.
    QCOMPARE(page->discountField()->currentChoice(), "10%");
}

void TestHotelDiscounts::discountsThatFailToLoadAreSaidSo()
{
    kit_->service->reply("GET", discountsPath, 500, R"({"message":"down"})");
    // Built here rather than through openNew(), which waits for a form that never appears when the
    // discounts fail to load.
    NewDiscountPage page;
    QVERIFY(page.isLoading());
    // This page hides its title bar while loading, unlike the list page, whose title stays above
    // the spinner.
    QVERIFY(!page.titleBar()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.showsForm());
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QVERIFY(!page.saveButton()->isVisibleTo(&page));
}

void TestHotelDiscounts::updatePageWaitsForItsLoads()
{
    ReplyOptions slow;
    // Holding the discounts back for 300 ms settles which of the two loads ends first: the
    // period's own record comes while the list is still on its way.
    slow.delayMs = 300;
    kit_->service->reply("GET", discountsPath, 200, discounts, slow);
    auto *holder = Registry::instance().get<Discountprovider>();
    // The spy is connected before the page exists, so a change announced during construction is
    // not missed.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    const Allhoteldiscount period = periodRows().at(0);
    EditDiscountPage page(period, 7);
    QVERIFY(page.isLoading());
    // The period's load ends first and clears the shared flag: still the spinner.
    QVERIFY(changed.wait());
    // The holder has one loading flag for all its loads, and the first to end clears it. The page
    // therefore keeps its own count of being open, isOpening(), until both answers are in; going
    // by the flag alone it would show a form without discounts.
    QVERIFY(!holder->loading());
    QVERIFY(page.isOpening());
    QVERIFY(page.isLoading());
    QTRY_VERIFY(!page.isOpening());
    QVERIFY(page.showsForm());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Update Discount");
    QCOMPARE(page.saveButton()->button()->text(), "Update");
    QCOMPARE(page.discountField()->currentChoice(), "10%");
    QCOMPARE(page.startField()->text(), "2025-1-9");
    QCOMPARE(page.endField()->text(), "2025-2-28");
    // One request for each load: finishing the first must not make the page ask again.
    QCOMPARE(kit_->service->requests("GET", discountsPath).size(), 1);
    QCOMPARE(kit_->service->requests("GET", periodsPath + "/7").size(), 1);
}

void TestHotelDiscounts::untouchedUpdateSendsTheRow()
{
    kit_->service->reply(
        "POST", periodsPath + "/7", 200, R"({"message":"Hotel Discount Updated"})");
    auto page = openEdit();
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // Nothing was touched, yet the dates go back unpadded, 2025-01-09 as "2025-1-9", and the
    // discount goes as the id 1 that belongs to "10%".
    QCOMPARE(sentFields(kit_->service->requests("POST", periodsPath + "/7").first()),
        (QStringList {
            "start_date=2025-1-9", "end_date=2025-2-28", "discount_id=1", "_method=put"}));
    QCOMPARE(notificationTexts(), QStringList {"floating: Hotel Discount Updated"});
    // The update page does not load the list of periods itself, so this single GET is the reload
    // after saving. Creating a period, by contrast, reloads nothing.
    QTRY_COMPARE(kit_->service->requests("GET", periodsPath).size(), 1);
}

void TestHotelDiscounts::picksSurviveATypeChange()
{
    kit_->service->reply("POST", periodsPath + "/7", 200, R"({"message":"ok"})");
    auto page = openEdit();
    DatePicker::setNextAnswer(QDate(2025, 2, 3));
    tap(page->endField());
    QTRY_COMPARE(page->endDate(), "2025-2-3");
    // Index 1 picks the second "Eid 15%", which is discount 5. Were the pick kept by its text, the
    // rebuild below could turn it into discount 2.
    QVERIFY(pick(page->discountField(), "Eid 15%", 1));
    // A later notification of the holder rebuilds the page: the pick stays.
    Registry::instance().get<Discountprovider>()->getalldiscount();
    QTRY_VERIFY(page->showsForm());
    QCOMPARE(page->endField()->text(), "2025-2-3");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", periodsPath + "/7").size(), 1);
    // Only the end date and the discount were changed; the start date still comes from the row the
    // page was opened with.
    QCOMPARE(sentFields(kit_->service->requests("POST", periodsPath + "/7").first()),
        (QStringList {"start_date=2025-1-9", "end_date=2025-2-3", "discount_id=5", "_method=put"}));
}

void TestHotelDiscounts::updateErrorsShownAndPeriodsReloaded()
{
    kit_->service->reply("POST", periodsPath + "/7", 422,
        R"({"message":"The given data was invalid.","errors":{"hotel_discount":["overlaps"]}})");
    auto page = openEdit();
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->isSaving());
    // When a refusal has both a message and errors, the errors are shown and the general message
    // is left out.
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: {hotel_discount: [overlaps]}"});
    // The list of periods is read again after a refused update too, while the form keeps its
    // values.
    QTRY_COMPARE(kit_->service->requests("GET", periodsPath).size(), 1);
    QCOMPARE(page->startField()->text(), "2025-1-9");
}

void TestHotelDiscounts::updateWithUnmatchedDiscountSendsNothing()
{
    // The row of a period without discount: its text names no discount, nor does its record.
    kit_->service->reply("GET", periodsPath + "/8", 200,
        R"({"id":8,"hotel_id":"1","discount_id":null,"start_date":"2025-12-15",)"
        R"("end_date":"2026-01-05"})");
    auto page = openEdit(1);
    // Discount 6 has no text either and is listed as "null", but the period's missing discount is
    // not matched to it: the choice is an empty text that names no entry, so validation treats it
    // as nothing chosen.
    QCOMPARE(page->discountField()->currentChoice(), "");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QCOMPARE(errorLine(page.get(), page->discountField()), "Select Discount Type");
    QVERIFY(!page->isSaving());
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", periodsPath + "/8").size(), 0);
}

void TestHotelDiscounts::anotherPeriodsLateLoadNamesNoDiscount_data()
{
    QTest::addColumn<int>("status"); // of period 8's own load
    QTest::addColumn<QString>("sent"); // its discount_id; empty: nothing sent

    // Its row says "Eid 15%", the text of discounts 2 and 5: only its own load can tell which.
    // Without it the page offers nothing to send.
    QTest::newRow("its own load failed") << 500 << QString();
    // Period 7's record names discount 2, which is also the first discount reading "Eid 15%".
    // Taking the late answer or matching by text would both send 2, so only 5 proves that period
    // 8's own record was used.
    QTest::newRow("its own load came") << 200 << "5";
}

// The update page of period 7 is left before its load answers; period 8's page is open when that
// answer comes. Period 7's discount is never period 8's.
void TestHotelDiscounts::anotherPeriodsLateLoadNamesNoDiscount()
{
    QFETCH(int, status);
    QFETCH(QString, sent);
    // A held reply is not sent until release() is called, so the test decides in which order the
    // two periods are answered.
    kit_->service->reply("GET", periodsPath + "/7", 200,
        R"({"id":7,"hotel_id":"1","discount_id":"2","start_date":"2025-01-09",)"
        R"("end_date":"2025-02-28"})",
        pagekit::heldReply());
    kit_->service->reply("GET", periodsPath + "/8", status,
        R"({"id":8,"hotel_id":"1","discount_id":"5","start_date":"2025-12-15",)"
        R"("end_date":"2026-01-05"})",
        pagekit::heldReply());
    kit_->service->reply("POST", periodsPath + "/8", 200, R"({"message":"ok"})");
    // Building the page starts its loads, and destroying it at once leaves them running. The
    // holder outlives the page, so period 7's answer still has somewhere to arrive.
    std::make_unique<EditDiscountPage>(periodRows().at(0), 7).reset();

    // The fixture's period 8 has no discount, so this test needs a row of its own whose text fits
    // two discounts.
    const Allhoteldiscount eid = allhoteldiscount::allhoteldiscountFromJson(
        R"([{"id":8,"start_date":"2025-12-15","end_date":"2026-01-05","discount":"Eid 15%"}])")
                                     ->first();
    EditDiscountPage page(eid, 8);
    // Period 7's answer comes while period 8's page waits for its own.
    QVERIFY(kit_->service->waitForRequests("GET", periodsPath + "/8", 1));
    // Release returns how many requests were answered. Exactly one shows that the page already
    // destroyed had really asked for period 7.
    QCOMPARE(kit_->service->release("GET", periodsPath + "/7"), 1);
    pagekit::settle(*kit_->service);
    QCOMPARE(kit_->service->release("GET", periodsPath + "/8"), 1);
    QTRY_VERIFY(!page.isOpening());
    // An empty cell stands for the failed load: then there is no form and the page says it is
    // unavailable, although the discounts and period 7's record both arrived.
    QCOMPARE(page.showsForm(), !sent.isEmpty());
    QCOMPARE(page.isUnavailable(), sent.isEmpty());

    // Asks for the save directly, so that the path is tried even in the row where no form is
    // shown. In the other row this is the call that sends the POST.
    page.validationchack();
    pagekit::settle(*kit_->service);
    const QList<RecordedRequest> posts = kit_->service->requests("POST", periodsPath + "/8");
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
        QCOMPARE(page.unavailableLabel()->text(), EditDiscountPage::unavailableText);
    } else {
        QCOMPARE(posts.size(), 1);
        QVERIFY(sentFields(posts.first()).contains("discount_id=" + sent));
    }
}

QTEST_MAIN(TestHotelDiscounts)
#include "tst_hoteldiscounts.moc"
