// Table bookings: Tablebookingprovider's requests and replies, and the list, new-booking and
// booking update pages.
#include "core/registry.h"
#include "restaurant/restaurant.h"
#include "restaurant/tablebooking/alltablebookingpage.h"
#include "restaurant/tablebooking/edittablebooking.h"
#include "restaurant/tablebooking/newtablebookingpage.h"
#include "restaurant/tablebooking/tablebookingprovider.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;

namespace {

// Each test's Kit is built with this token, and headersAndFlags expects it back as "Bearer " plus
// this text on each request.
const QString tablesToken = QStringLiteral("tok-tables-9e12");
const QString bookingsPath = QStringLiteral("/api/table-bookings");
const QString lookupPath = QStringLiteral("/api/table-bookings/room-table-info");
// Two rooms numbered alike, "101": 5, and 7 later in the list.
const QByteArray lookup = R"({"tables":[{"id":1,"number":"A1"},{"id":2,"number":"A2"}],)"
                          R"("rooms":[{"id":5,"number":"101"},{"id":6,"number":"102"},)"
                          R"({"id":7,"number":"101"}]})";

// One booking as the service lists it. The two arguments are Json, not strings, so that a caller
// can pass nullptr for a null value. The record names its room by number only: "102" is id 6 in
// the look-up above, and tests of the update page count on that match. Other tests change single
// keys of the result to get their own variants.
Json booking(const Json &date, const Json &startTime)
{
    return {{"id", 3}, {"hotel_id", 1}, {"table_id", 2}, {"user_id", "u-1"}, {"number", "102"},
        {"date", date}, {"start_time", startTime}, {"duration", 2}, {"status", 1},
        {"name", {{"first", "Ann"}}}, {"table", "A2"}};
}

// Goes through the real decoder, so the update page gets its record in the same form as one that
// came from a reply.
alltablebooking::Alltablebooking bookingRecord(const Json &date, const Json &startTime)
{
    return alltablebooking::Alltablebooking::fromJson(booking(date, startTime));
}

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so no row sees the scripted
// replies or recorded requests of another.
class TestTableBookings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initRestaurant();
    }
    // The clock is fixed at 1 February 2024, 10:00, because newBooking checks that the date picker
    // opens on the current day.
    void init()
    {
        kit_ = std::make_unique<Kit>(tablesToken);
        Clock::setNow(QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    }
    // Pages made in a test are locals and are already destroyed here, so none of them outlives the
    // kit and its service.
    void cleanup()
    {
        Clock::setNow({});
        kit_.reset();
    }

    // A slot whose name ends in _data is not run as a test of its own: it fills the table of rows
    // for the slot with the same name before the ending.
    void writeBodies_data();
    void writeBodies();
    void headersAndFlags();
    void undecodableRepliesKeepWhatWasHeld_data();
    void undecodableRepliesKeepWhatWasHeld();

    void listPage();

    void newBooking();
    void pickedTimes_data();
    void pickedTimes();
    void emptyFieldsSendNothing_data();
    void emptyFieldsSendNothing();
    void outcomes_data();
    void outcomes();
    void lookupNeverLoaded();

    void updateKeepsTheNewPagesDateForm();
    void bookingWithoutStartTime();
    void updateSendsOnlyAListedRoom_data();
    void updateSendsOnlyAListedRoom();
    void updatePageNeedsItsBooking();

private:
    // Builds a page, shows it and waits until its look-up request has ended, well or badly. Script
    // the reply to the look-up before calling this. Showing the page matters to
    // emptyFieldsSendNothing, as isVisible() is true only for widgets in a shown window.
    template <class Page, class... Args> std::unique_ptr<Page> openForm(Args &&...args)
    {
        auto page = std::make_unique<Page>(std::forward<Args>(args)...);
        page->resize(1083, 700);
        page->show();
        // QTRY_VERIFY leaves its function with a plain return, which does not compile where a
        // value must be returned, hence the lambda. A timeout is recorded as a failure, but the
        // page is still handed back and the caller goes on.
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }

    std::unique_ptr<Kit> kit_;
};

// Bodies are compared byte for byte, so the order of the keys counts, and so does the type: ids
// and duration travel as strings, "2" and not 2.
void TestTableBookings::writeBodies_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("withIds");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("create") << false << true
                            << QByteArray(R"({"room_id":"7","table_id":"2","date":"2024-3-5",)"
                                          R"("start_time":"9:15 PM","duration":"2"})");
    // Without a room or table the keys stay in the body with null as their value; they are not
    // left out.
    QTest::newRow("create, no room or table")
        << false << false
        << QByteArray(R"({"room_id":null,"table_id":null,"date":"2024-3-5",)"
                      R"("start_time":"9:15 PM","duration":"2"})");
    QTest::newRow("update: _method third")
        << true << true
        << QByteArray(R"({"room_id":"7","table_id":"2","_method":"put","date":"2024-3-5",)"
                      R"("start_time":"9:15 PM","duration":"2"})");
}

// Calls the provider directly, without a page, to pin down the two write requests. Both are POSTs:
// an update goes to the booking's own path, here "/3", and says what it is through "_method":"put"
// in the body.
void TestTableBookings::writeBodies()
{
    QFETCH(bool, update);
    QFETCH(bool, withIds);
    QFETCH(QByteArray, body);
    auto *holder = Registry::instance().get<Tablebookingprovider>();
    const QString path = update ? bookingsPath + "/3" : bookingsPath;
    // The reply is held back, so the request is still open when saving() is checked below.
    kit_->service->reply("POST", path, 200, R"({"message":"saved"})", delayed(50));
    Tablebookingprovider::Values values;
    if (withIds) {
        values.roomId = "7";
        values.tableId = "2";
    }
    values.date = "2024-3-5";
    values.startTime = "9:15 PM";
    values.duration = "2";
    // Stays empty until the callback runs, which tells "not answered yet" apart from every real
    // outcome.
    std::optional<crud::Outcome> outcome;
    if (update)
        holder->updatetable(3, values, [&](crud::Outcome o) { outcome = o; });
    else
        holder->newtablebooking(values, [&](crud::Outcome o) { outcome = o; });
    QVERIFY(holder->saving());
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, crud::Outcome::Success);
    QVERIFY(!holder->saving());
    const RecordedRequest r = kit_->service->requests("POST", path).first();
    QCOMPARE(r.body, body);
    QCOMPARE(r.header("content-type"), "application/json");
    QTRY_VERIFY(consoleHas(R"({"message":"saved"})"));
}

// Runs one request of each remaining kind, list, look-up and delete, and then checks the headers
// of all that the service recorded.
void TestTableBookings::headersAndFlags()
{
    auto *holder = Registry::instance().get<Tablebookingprovider>();
    kit_->service->reply("GET", bookingsPath, 200, "[]");
    kit_->service->reply("GET", lookupPath, 200, lookup);
    kit_->service->reply("DELETE", bookingsPath + "/3", 404, R"({"message":"missing"})");

    bool listed = false;
    holder->getalltablebooking([&](crud::Outcome) { listed = true; });
    bool looked = false;
    holder->getroomtableinfo([&](crud::Outcome) { looked = true; });
    // The flag must be up as soon as the call returns, before the event loop has had a chance to
    // handle a reply.
    QVERIFY(holder->lookupLoading());
    QTRY_VERIFY(listed && looked);
    QVERIFY(!holder->lookupLoading());
    // Two of the three rooms share the number "101"; they must stay separate entries.
    QCOMPARE(holder->lookup()->rooms.size(), 3);

    // The spy is attached after both loads, so their signals are not counted. The refused delete
    // still runs its callback but must not announce a change, since the held data is the same as
    // before.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    bool deleted = false;
    holder->deletetable(3, [&](crud::Outcome) { deleted = true; });
    QTRY_VERIFY(deleted);
    QCOMPARE(changed.count(), 0);
    QTRY_VERIFY(consoleHas(R"({"message":"missing"})"));

    // The lists are compared as a whole, so an extra header or another order fails too. The GET
    // and DELETE requests also carry the JSON content type.
    for (const RecordedRequest &r : kit_->service->requests()) {
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        QCOMPARE(r.header("content-type"), "application/json");
        QCOMPARE(r.header("authorization"), "Bearer " + tablesToken.toUtf8());
    }
}

// All these replies have status 200 and are valid JSON, so it is the decoder that must turn them
// down: for a missing date, a duration that is not a whole number, or a missing list of rooms.
void TestTableBookings::undecodableRepliesKeepWhatWasHeld_data()
{
    QTest::addColumn<bool>("lookupReply");
    QTest::addColumn<QByteArray>("bad");

    QTest::newRow("a booking without a date")
        << false << QByteArray(R"([{"id":4,"table":"A1","number":"101","duration":1}])");
    QTest::newRow("a duration of 1.5")
        << false << QByteArray(R"([{"id":4,"date":"2024-03-05","duration":1.5}])");
    QTest::newRow("a look-up without rooms")
        << true << QByteArray(R"({"tables":[{"id":1,"number":"A1"}]})");
}

// Loads a good reply first and a bad one second over the same path, then checks that the data of
// the first is still there.
void TestTableBookings::undecodableRepliesKeepWhatWasHeld()
{
    QFETCH(bool, lookupReply);
    QFETCH(QByteArray, bad);
    auto *holder = Registry::instance().get<Tablebookingprovider>();
    const QString path = lookupReply ? lookupPath : bookingsPath;
    // Starts the load that fits the row and waits for its outcome, so the two calls below run
    // strictly one after the other.
    const auto load = [&] {
        std::optional<crud::Outcome> outcome;
        if (lookupReply)
            holder->getroomtableinfo([&](crud::Outcome o) { outcome = o; });
        else
            holder->getalltablebooking([&](crud::Outcome o) { outcome = o; });
        [&] { QTRY_VERIFY(outcome.has_value()); }();
        return *outcome;
    };
    // The good reply is scripted for one request only, which leaves the next request to the bad
    // one.
    kit_->service->replyOnce("GET", path, 200,
        lookupReply
            ? lookup
            : QByteArray::fromStdString(Json::array({booking("2024-03-05", nullptr)}).dump()));
    QCOMPARE(load(), crud::Outcome::Success);
    kit_->service->replyOnce("GET", path, 200, bad);
    QCOMPARE(load(), crud::Outcome::Unreadable);
    QVERIFY(!holder->lookupLoading());
    if (lookupReply)
        QCOMPARE(holder->lookup()->rooms.size(), 3);
    else
        QCOMPARE(holder->bookings().size(), 1);
}

// Follows the list page from loading through a delete to opening a booking for update.
void TestTableBookings::listPage()
{
    // The first date carries a time and a zone. 20:00 UTC is already 6 March in zones four or more
    // hours ahead, yet the column is expected to show 05 Mar, the day as written.
    Json list = Json::array(
        {booking("2024-03-05T20:00:00.000000Z", "9:15 PM"), booking("2024-12-31", nullptr)});
    // The second booking gets an id of its own, so that the delete request below can be told from
    // one for booking 3. Its null table, duration and start time must show as empty cells.
    list[1]["id"] = 4;
    list[1]["table"] = nullptr;
    list[1]["duration"] = nullptr;
    kit_->service->reply("GET", bookingsPath, 200, list);
    kit_->service->reply("DELETE", bookingsPath + "/4", 200, R"({"message":"deleted"})");
    Alltablebookingpage page;
    QVERIFY(page.isBusy());
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(headerTexts(page.table()),
        (QStringList {"Table", "Room", "Date", "Time", "Duration", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"A2", ""}));
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"05 Mar, 2024", "31 Dec, 2024"}));
    QCOMPARE(columnTexts(page.table(), 3), (QStringList {"9:15 PM", ""}));
    QCOMPARE(columnTexts(page.table(), 4), (QStringList {"2", ""}));

    // The signal carries the row, not the id: row 1 holds booking 4, so the request must go to
    // "/4".
    Q_EMIT page.table()->deleteClicked(1);
    AlertSeam::openAlerts().first()->pressOk();
    QVERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(kit_->service->requests("DELETE", bookingsPath + "/4").size(), 1);
    // Let the traffic end before checking what must not happen. After a delete the list is not
    // fetched again, the row stays in the table, and no notification is shown.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", bookingsPath).size(), 1);
    QCOMPARE(page.table()->model()->rowCount(), 2);
    QVERIFY(Notifications::history().isEmpty());

    // Row 0 is booking 3. The page descriptor carries the whole record, because the update page
    // cannot be built from an id alone, as updatePageNeedsItsBooking checks.
    Q_EMIT page.table()->editClicked(0);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "Edittablebooking");
    QCOMPARE(shown.record<alltablebooking::Alltablebooking>()->id, 3);
}

// Books once through the form with every field set, from the picks to the body that is sent.
void TestTableBookings::newBooking()
{
    kit_->service->reply("GET", lookupPath, 200, lookup);
    kit_->service->reply("POST", bookingsPath, 200, R"({"message":"saved"})", delayed(50));
    auto page = openForm<NewTableBookingpage>();
    QCOMPARE(menuItems(page->roomField()), (QStringList {"101", "102", "101"}));
    QCOMPARE(menuItems(page->tableField()), (QStringList {"A1", "A2"}));
    QCOMPARE(page->roomField()->options().hinttext, "Select Room");
    // The second "101": that room goes, not the first of the number.
    QVERIFY(pick(page->roomField(), "101", 1));
    QVERIFY(pick(page->tableField(), "A2"));

    // Date and time come from their pickers only.
    QVERIFY(page->dateField()->lineEdit()->isReadOnly());
    QVERIFY(page->timeField()->lineEdit()->isReadOnly());
    // The picker's answer has to be set before the tap that opens it. Month and day come out
    // without leading zeros, "2024-3-5", and this same text is sent to the service.
    DatePicker::setNextAnswer(QDate(2024, 3, 5));
    tap(page->dateField());
    QTRY_COMPARE(page->dateField()->text(), "2024-3-5");
    // The options the page passed when the tap opened the picker; the initial day is the one init
    // set on the clock.
    const DatePicker::Options range = DatePicker::requests().first();
    QCOMPARE(range.initial, QDate(2024, 2, 1));
    QCOMPARE(range.first, QDate(1500, 1, 1));
    QCOMPARE(range.last, QDate(3000, 1, 1));
    TimePicker::setNextAnswer(QTime(21, 15));
    tap(page->timeField());
    QTRY_COMPARE(page->timeField()->text(), "9:15 PM");
    type(page->durationField(), "2");

    press(page.get());
    QVERIFY(page->isSaving());
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Table Booking Successfull"});
    QTRY_VERIFY(!page->isSaving());
    // The body holds ids, not the numbers on show: the second "101" is id 7 and "A2" is id 2.
    QCOMPARE(kit_->service->requests("POST", bookingsPath).first().body,
        QByteArray(R"({"room_id":"7","table_id":"2","date":"2024-3-5","start_time":"9:15 PM",)"
                   R"("duration":"2"})"));

    // The form stays filled, and another press books again.
    press(page.get());
    // The count includes the first booking, so the second press has sent exactly one more.
    QTRY_COMPARE(kit_->service->requests("POST", bookingsPath).size(), 2);
}

// The two edges of the 12-hour clock are hour 0, shown as 12 AM, and hour 12, shown as 12 PM.
// Otherwise 12 is taken off in the afternoon: 21:15 gives 9:15 PM. Minutes keep two digits, as in
// 12:05.
void TestTableBookings::pickedTimes_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    QTest::newRow("evening") << QTime(21, 15) << "9:15 PM";
    QTest::newRow("past midnight") << QTime(0, 5) << "12:05 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
}

void TestTableBookings::pickedTimes()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    kit_->service->reply("GET", lookupPath, 200, lookup);
    auto page = openForm<NewTableBookingpage>();
    TimePicker::setNextAnswer(time);
    tap(page->timeField());
    QTRY_COMPARE(page->timeField()->text(), text);
    // A cancelled pick leaves the text.
    TimePicker::setNextAnswer(std::nullopt);
    tap(page->timeField());
    // The cancelled pick counts as the second request. Waiting for it and then running the event
    // loop once gives a wrong change of the text time to appear before the comparison.
    QTRY_COMPARE(TimePicker::requests().size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(page->timeField()->text(), text);
}

// Each column tells whether that field is filled. The last row fills none, so all three messages
// must show at once.
void TestTableBookings::emptyFieldsSendNothing_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("duration");

    QTest::newRow("no date") << false << true << true;
    QTest::newRow("no time") << true << false << true;
    QTest::newRow("no duration") << true << true << false;
    QTest::newRow("nothing") << false << false << false;
}

void TestTableBookings::emptyFieldsSendNothing()
{
    QFETCH(bool, date);
    QFETCH(bool, time);
    QFETCH(bool, duration);
    kit_->service->reply("GET", lookupPath, 200, lookup);
    auto page = openForm<NewTableBookingpage>();
    if (date) {
        DatePicker::setNextAnswer(QDate(2024, 3, 5));
        tap(page->dateField());
        QTRY_VERIFY(!page->dateField()->text().isEmpty());
    }
    if (time) {
        TimePicker::setNextAnswer(QTime(9, 0));
        tap(page->timeField());
        QTRY_VERIFY(!page->timeField()->text().isEmpty());
    }
    if (duration)
        type(page->durationField(), "1");
    press(page.get());
    // No waiting here: the press itself must have set the error lines. A filled field has an empty
    // line.
    QCOMPARE(errorLine(page.get(), page->dateField()), date ? "" : "Enter Date");
    QCOMPARE(errorLine(page.get(), page->timeField()), time ? "" : "Enter Time");
    QCOMPARE(errorLine(page.get(), page->durationField()), duration ? "" : "Enter Duration");
    // The button is still on show, so the refused press has not put the page into its saving
    // state.
    QVERIFY(page->saveButton()->button()->isVisible());
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", bookingsPath).isEmpty());
}

// The create path's success is covered by newBooking. The status decides the text, not the
// service's message, which is "answer" in all rows.
void TestTableBookings::outcomes_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");

    QTest::newRow("create refused") << false << 422 << "plain: Table Booking Unsuccessfull";
    QTest::newRow("update accepted") << true << 200 << "plain: Table Update Successfull";
    QTest::newRow("update refused") << true << 500 << "plain: Table Update Unsuccessfull";
}

// Both pages share the base TableBookingFormPage, so one pointer serves the create and the update
// rows.
void TestTableBookings::outcomes()
{
    QFETCH(bool, update);
    QFETCH(int, status);
    QFETCH(QString, shown);
    kit_->service->reply("GET", lookupPath, 200, lookup);
    const QString path = update ? bookingsPath + "/3" : bookingsPath;
    kit_->service->reply("POST", path, status, R"({"message":"answer"})");
    std::unique_ptr<TableBookingFormPage> page;
    if (update)
        page = openForm<Edittablebooking>(bookingRecord("2024-03-05", "8:00 PM"));
    else
        page = openForm<NewTableBookingpage>();
    // Only the new-booking page starts empty; the update page is filled from its record. Room and
    // table stay unpicked, as the new-booking page does not demand them.
    if (!update) {
        DatePicker::setNextAnswer(QDate(2024, 3, 5));
        tap(page->dateField());
        TimePicker::setNextAnswer(QTime(20, 0));
        tap(page->timeField());
        type(page->durationField(), "2");
        // The pickers answer through the event loop. Pressing before both texts are in would stop
        // at "Enter Date" or "Enter Time" instead of sending.
        QTRY_VERIFY(!page->timeField()->text().isEmpty() && !page->dateField()->text().isEmpty());
    }
    press(page.get());
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    QCOMPARE(page->durationField()->text(), "2");
}

// A failed look-up also ends the loading state, so openForm returns, but the page then shows its
// unavailable label.
void TestTableBookings::lookupNeverLoaded()
{
    kit_->service->reply("GET", lookupPath, 500, R"({"message":"down"})");
    auto page = openForm<NewTableBookingpage>();
    QVERIFY(page->isUnavailable());
    QVERIFY(page->unavailableLabel()->isVisibleTo(page.get()));
    // Called directly rather than through the button, so the check covers the save path itself:
    // without a look-up it must not post.
    page->validationchack();
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", bookingsPath).isEmpty());
}

// The service's "2024-03-05" is put into the field as "2024-3-5", the form the new-booking page
// writes, and goes back to the service in that form.
void TestTableBookings::updateKeepsTheNewPagesDateForm()
{
    kit_->service->reply("GET", lookupPath, 200, lookup);
    kit_->service->reply("POST", bookingsPath + "/3", 200, R"({"message":"updated"})");
    auto page = openForm<Edittablebooking>(bookingRecord("2024-03-05", "9:15 PM"));
    QCOMPARE(page->dateField()->text(), "2024-3-5");
    QCOMPARE(page->timeField()->text(), "9:15 PM");
    QCOMPARE(page->durationField()->text(), "2");
    QCOMPARE(page->roomField()->currentChoice(), "102");
    QCOMPARE(page->tableField()->currentChoice(), "A2");
    QCOMPARE(page->roomField()->options().hinttext, "");
    QCOMPARE(page->saveButton()->button()->text(), "Update");

    // Unchanged, the booking goes back with its room and table found by their numbers.
    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", bookingsPath + "/3").size(), 1);
    // The record holds no room id. Its number "102" is looked up and gives "6", and table "A2"
    // gives "2".
    QCOMPARE(kit_->service->requests("POST", bookingsPath + "/3").first().body,
        QByteArray(R"({"room_id":"6","table_id":"2","_method":"put","date":"2024-3-5",)"
                   R"("start_time":"9:15 PM","duration":"2"})"));

    DatePicker::setNextAnswer(QDate(2024, 3, 9));
    tap(page->dateField());
    QTRY_COMPARE(page->dateField()->text(), "2024-3-9");
}

// A null start time becomes an empty field, and an empty time stops an update just as it stops a
// new booking, so the user has to pick one first.
void TestTableBookings::bookingWithoutStartTime()
{
    kit_->service->reply("GET", lookupPath, 200, lookup);
    auto page = openForm<Edittablebooking>(bookingRecord("2024-03-05", nullptr));
    QCOMPARE(page->timeField()->text(), "");
    press(page.get());
    QCOMPARE(errorLine(page.get(), page->timeField()), "Enter Time");
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", bookingsPath + "/3").isEmpty());
}

void TestTableBookings::updateSendsOnlyAListedRoom_data()
{
    QTest::addColumn<QByteArray>("room"); // the booking's room number, as JSON
    QTest::addColumn<QString>("picked"); // a room picked before "Update"; empty: none; "#1":
                                         // the second row of that number
    QTest::addColumn<QString>("sentRoom"); // the room_id sent; empty: nothing is sent

    QTest::newRow("listed room") << QByteArray(R"("102")") << QString() << "6";
    QTest::newRow("room not in the look-up") << QByteArray(R"("999")") << QString() << QString();
    QTest::newRow("no room") << QByteArray("null") << QString() << QString();
    QTest::newRow("unlisted room, then a listed pick") << QByteArray(R"("999")") << "101#1" << "7";
    // The booking names its room by number only: of two rooms "101" either could be meant.
    QTest::newRow("a number two rooms share") << QByteArray(R"("101")") << QString() << QString();
    QTest::newRow("a shared number, then the first picked") << QByteArray(R"("101")") << "101"
                                                            << "5";
    QTest::newRow("a shared number, then the second picked") << QByteArray(R"("101")") << "101#1"
                                                             << "7";
}

// Checks that an update sends a room only when it is certain which one is meant: the number is
// found exactly once in the look-up, or the user has picked a row.
void TestTableBookings::updateSendsOnlyAListedRoom()
{
    QFETCH(QByteArray, room);
    QFETCH(QString, picked);
    QFETCH(QString, sentRoom);
    kit_->service->reply("GET", lookupPath, 200, lookup);
    kit_->service->reply("POST", bookingsPath + "/3", 200, R"({"message":"updated"})");
    Json record = booking("2024-03-05", "9:15 PM");
    // Parsed from text so that a row of the table can give null as well as a string.
    record["number"] = Json::parse(room.toStdString());
    auto page = openForm<Edittablebooking>(alltablebooking::Alltablebooking::fromJson(record));
    // An unlisted room is marked as soon as the look-up is in.
    if (sentRoom.isEmpty() || !picked.isEmpty())
        QTRY_COMPARE(errorLine(page.get(), page->roomField()), "Select Room");
    // A pick settles the doubt, so the mark must go at once, before "Update" is pressed. For
    // "101#1" the second "101" is chosen, and room 7 is sent.
    if (!picked.isEmpty()) {
        QVERIFY(pickRow(page->roomField(), picked));
        QCOMPARE(errorLine(page.get(), page->roomField()), "");
    }
    press(page.get());
    settle(*kit_->service);
    const QList<RecordedRequest> posts = kit_->service->requests("POST", bookingsPath + "/3");
    QCOMPARE(posts.size(), sentRoom.isEmpty() ? 0 : 1);
    if (sentRoom.isEmpty())
        QCOMPARE(errorLine(page.get(), page->roomField()), "Select Room");
    else
        QVERIFY(Json::parse(posts.first().body.toStdString())["room_id"] == Json(sentRoom.toStdString()));
}

// Two descriptors that must not lead to an update form: a record whose id is null, and a bare id
// without a record.
void TestTableBookings::updatePageNeedsItsBooking()
{
    Json noId = booking("2024-03-05", nullptr);
    noId["id"] = nullptr;
    const PageDescriptor withoutId {QStringLiteral("Edittablebooking"),
        QVariant::fromValue(alltablebooking::Alltablebooking::fromJson(noId))};
    const PageDescriptor anId {QStringLiteral("Edittablebooking"), QVariant(3)};
    for (const PageDescriptor &d : {withoutId, anId}) {
        // The cast also gives null for a null page, so the check passes whether the table builds
        // some other widget or none.
        std::unique_ptr<QWidget> page(PageTable::instance().build(d));
        QVERIFY(!qobject_cast<Edittablebooking *>(page.get()));
    }
    settle(*kit_->service);
    // The form asks for the look-up when it is built, so the absence of that request shows that
    // none was started.
    QVERIFY(kit_->service->requests("GET", lookupPath).isEmpty());
}

QTEST_MAIN(TestTableBookings)
#include "tst_tablebookings.moc"
