// The room-discount records, their dates and the state holder on the wire.

#include "roomstestkit.h"

#include "core/isodate.h"
#include "rooms/allroomdiscount.h"
#include "rooms/editroomdiscount.h"
#include "rooms/roomanddiscount.h"
#include "rooms/roomdiscountprovider.h"
#include "ui/crud.h"

#include <ctime>

using namespace roomstest;
using allromdiscount::Allroomdiscount;

namespace {

// The second row leaves out "discount" and "number", so absent optional keys are covered beside a
// complete row. decode() recognises this body by comparing it with the constant and then checks
// both rows value by value, so a change here has to be carried over to the values there.
const QByteArray discountRows
    = R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31","discount":"10%","number":"101"},)"
      R"({"id":8,"start_date":"2024-04-01","end_date":"2024-04-30"}])";
// Discount 3 and room 6 come without their text. They decode to entries without a value and are
// written back with an explicit null, so this text does not survive a round trip unchanged.
const QByteArray discountLookup = R"({"discounts":[{"id":1,"discount":"10%"},{"id":3}],)"
                          R"("rooms":[{"id":1,"number":"101"},{"id":6}]})";
// The keys are complete here, unlike in the look-up above, so the result of toJson() can be held
// against the parsed text itself. Id 7 is the one run("edit") asks for.
const QByteArray discountRecord
    = R"({"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,"discount_id":1,)"
      R"("start_date":"2024-03-07","end_date":"2024-03-31"},)"
      R"("discounts":[{"id":1,"discount":"10%"}],"rooms":[{"id":1,"number":"101"}]})";

// Runs the rest of a test case under the local zone `zone` (empty: as it is), and restores the
// zone the program had.
class LocalZone {
public:
    // The initializers save the old state before the body changes TZ. had_ is kept apart from old_
    // because qgetenv() returns an empty array both for an unset variable and for one that is set
    // but empty.
    explicit LocalZone(const QByteArray &zone)
        : had_(qEnvironmentVariableIsSet("TZ"))
        , old_(qgetenv("TZ"))
    {
        // The old values are saved by now, so the destructor just writes back what is there
        // already.
        if (zone.isEmpty())
            return;
        qputenv("TZ", zone);
        // qputenv() changes the environment alone; tzset() makes the C library take its zone from
        // it again.
        tzset();
    }
    ~LocalZone()
    {
        // A variable that was not set is removed rather than emptied, since an unset TZ and an
        // empty one do not mean the same zone.
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        // Without this the C library could keep the test's zone after the variable is back, and
        // the next row would start in it.
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

// The list row with `start` and `end` as the service writes them.
QByteArray rowWithDates(const QString &start, const QString &end)
{
    // The optional "discount" and "number" are left out, so a refusal of this row can come from
    // its dates alone.
    Json row = {{"id", 1}, {"start_date", start.toStdString()}, {"end_date", end.toStdString()}};
    return jsonBytes(Json::array({row}));
}

QStringList shownNotifications()
{
    return Notifications::texts();
}

} // namespace

// The decoding tests call the FromJson and toJson functions directly. The others script an answer
// in the Kit's service, start an operation on the holder, mostly through run(), and then compare
// the recorded request, the state held, the number of changed signals, the notifications and the
// console. An answer has to be scripted before the operation that needs it starts.
class TestRoomDiscounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Qt Test calls init() and cleanup() around each data row, so a row begins with a new Kit.
    // Checks such as requestCount() being 1 rest on that.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void dates_data();
    void dates();
    void decode_data();
    void decode();
    void lookupKeepsEntriesWithoutText();
    void toJsonKeepsKeyOrder();

    void loadsOnTheWire_data();
    void loadsOnTheWire();
    void loadFailureKeepsState_data();
    void loadFailureKeepsState();
    void editLoadKeepsItsOwnRecord();

    void writesOnTheWire_data();
    void writesOnTheWire();
    void writeNotifications_data();
    void writeNotifications();

private:
    RoomdiscountProvider *holder() { return Registry::instance().get<RoomdiscountProvider>(); }
    // Starts `operation` ("list", "lookup", "edit", "create", "update", "delete") and waits until
    // it completes; returns its outcome.
    bool run(const QString &operation, QWidget *context = nullptr);

    // Null while a _data function runs, because Qt Test calls those before init(); the tables must
    // therefore not touch it.
    std::unique_ptr<Kit> kit_;
};

void TestRoomDiscounts::dates_data()
{
    // The values streamed into a row have to follow the columns in order and type, and QFETCH
    // finds them by these names.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("zone"); // the local zone while it is read
    QTest::addColumn<QDate>("date"); // invalid: the whole reply fails
    QTest::addColumn<QString>("padded");
    QTest::addColumn<QString>("unpadded");

    const QDate march7(2024, 3, 7);
    QTest::newRow("date") << "2024-03-07" << QByteArray() << march7 << "2024-03-07"
                          << "2024-3-7";
    // The calendar day is taken as written. Midnight UTC on 7 March is 19:00 on 6 March in New
    // York, so a conversion to local time would give the wrong day.
    QTest::newRow("UTC midnight, read west of UTC")
        << "2024-03-07T00:00:00.000000Z" << QByteArray("America/New_York") << march7 << "2024-03-07"
        << "2024-3-7";
    // The same rule in the other direction: 23:30 UTC is already 13:30 on 8 March at UTC+14, and
    // the 7th is still expected.
    QTest::newRow("UTC evening, read at UTC+14")
        << "2024-03-07T23:30:00Z" << QByteArray("Pacific/Kiritimati") << march7 << "2024-03-07"
        << "2024-3-7";
    // The offset must not move the day either: 01:00 at +05:30 is 19:30 UTC on 6 March.
    QTest::newRow("offset east of UTC, read at UTC")
        << "2024-03-07T01:00:00+05:30" << QByteArray("UTC") << march7 << "2024-03-07"
        << "2024-3-7";
    QTest::newRow("blank before the time, no zone")
        << "2024-03-07 18:45:10" << QByteArray("America/New_York") << march7 << "2024-03-07"
        << "2024-3-7";
    QTest::newRow("basic form") << "20240307T2330Z" << QByteArray() << march7 << "2024-03-07"
                                << "2024-3-7";
    // The padded form fills the year up to four digits, "0999", while the unpadded one drops the
    // zeros of the year as well as those of month and day.
    QTest::newRow("year 999") << "0999-03-07" << QByteArray() << QDate(999, 3, 7) << "0999-03-07"
                              << "999-3-7";
    // Month and day have two digits here, so both forms are the same text.
    QTest::newRow("December") << "2024-12-25" << QByteArray() << QDate(2024, 12, 25) << "2024-12-25"
                              << "2024-12-25";

    // These cover the wrong shape, days that do not exist (February 2024 ends on the 29th), the
    // year 0, the hour 24, a zone without a time and an offset beyond a day. "2024-3-7" is what
    // isodate::unpadded() writes, so that form cannot be read back by the decoder. The invalid
    // QDate tells dates() to expect a refusal.
    for (const char *bad : {"", "2024-3-7", "07-03-2024", "2024-02-30", "0000-01-01",
             "2024-03-07T24:00:00Z", "2024-03-07Z", "2024-03-07T10:00:00+25:00", "yesterday"})
        QTest::newRow(qPrintable(QStringLiteral("refused: \"%1\"").arg(QLatin1String(bad))))
            << QString::fromLatin1(bad) << QByteArray() << QDate() << QString() << QString();
}

void TestRoomDiscounts::dates()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QString, padded);
    QFETCH(QString, unpadded);

    // Has to be a named object: it keeps the zone in force until the function returns, early
    // returns included, whereas an unnamed temporary would restore the old zone at the end of this
    // line.
    const LocalZone local(zone);
    // Through the list decoder, as the dates arrive.
    QString error;
    // Both dates get the same text in the one row of the list. When it is refused no row is left,
    // so the reply as a whole fails.
    const auto list = allromdiscount::allroomdiscountFromJson(rowWithDates(text, text), &error);
    if (!date.isValid()) {
        QVERIFY(!list);
        // end_date is just as bad in these rows, but the error has to name start_date.
        QVERIFY(error.contains("start_date"));
        return;
    }
    // Ends the test with the decoder's error before the optional is dereferenced below.
    QVERIFY2(list, qPrintable(error));
    QCOMPARE(list->first().startDate, date);
    QCOMPARE(list->first().endDate, date);
    // Written back padded, shown unpadded.
    const Json written = list->first().toJson();
    // A time in the input is gone after the round trip: "2024-03-07T23:30:00Z" is written back as
    // "2024-03-07".
    QCOMPARE(QString::fromStdString(written["start_date"].get<std::string>()), padded);
    QCOMPARE(isodate::padded(date), padded);
    QCOMPARE(isodate::unpadded(date), unpadded);
}

void TestRoomDiscounts::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");

    // This body is compared in full by decode(); for the other rows the outcome and the error text
    // are what is checked.
    QTest::newRow("two rows, one without texts") << discountRows << true;
    QTest::newRow("null texts and id")
        << QByteArray(R"([{"id":null,"start_date":"2024-03-07","end_date":"2024-03-08",)"
                      R"("discount":null,"number":null}])")
        << true;
    // An empty list is a success with no entries, not a failure.
    QTest::newRow("empty list") << QByteArray("[]") << true;
    // A row without its end date is left out; the other stays.
    QTest::newRow("one row without end date")
        << QByteArray(R"([{"id":1,"start_date":"2024-03-07","end_date":"2024-03-08"},)"
                      R"({"id":2,"start_date":"2024-03-07"}])")
        << true;
    // Here the unreadable row is the only one, so nothing remains and the reply fails, in contrast
    // to the two rows above of which one stays.
    QTest::newRow("null start date")
        << QByteArray(R"([{"id":1,"start_date":null,"end_date":"2024-03-08"}])") << false;
    QTest::newRow("date as a number")
        << QByteArray(R"([{"id":1,"start_date":20240307,"end_date":"2024-03-08"}])") << false;
    // Types are not converted: a text is refused for an id, and below a number is refused for the
    // room number.
    QTest::newRow("id as text") << QByteArray(
        R"([{"id":"1","start_date":"2024-03-07","end_date":"2024-03-08"}])")
                                << false;
    QTest::newRow("room number as a number") << QByteArray(
        R"([{"id":1,"start_date":"2024-03-07","end_date":"2024-03-08","number":101}])")
                                             << false;
    QTest::newRow("not a list") << QByteArray(R"({"id":1})") << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << false;
}

void TestRoomDiscounts::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);

    QString error;
    const auto list = allromdiscount::allroomdiscountFromJson(body, &error);
    QCOMPARE(list.has_value(), decodes);
    // The error is set exactly when there is no value. For the reply with one row left out this
    // means that dropping a row leaves the error empty.
    QCOMPARE(error.isEmpty(), decodes);
    if (body == discountRows) {
        QCOMPARE(list->size(), 2);
        // The parentheses are needed because the preprocessor would take the commas inside the
        // braces for separators of the macro's arguments.
        QCOMPARE(list->at(0),
            (Allroomdiscount {7, QDate(2024, 3, 7), QDate(2024, 3, 31), "10%", "101"}));
        // Keys that are absent give std::nullopt, not empty strings.
        QCOMPARE(list->at(1),
            (Allroomdiscount {
                8, QDate(2024, 4, 1), QDate(2024, 4, 30), std::nullopt, std::nullopt}));
    }
}

void TestRoomDiscounts::lookupKeepsEntriesWithoutText()
{
    const auto decoded = room_and_discount::rooomAndDiscountFromJson(discountLookup);
    QVERIFY(decoded);
    // An entry without its text stays in the list with its id; unlike a discount row without a
    // date it is not dropped.
    QCOMPARE(decoded->rooms,
        (QList<room_and_discount::Room> {{1, QStringLiteral("101")}, {6, std::nullopt}}));
    QCOMPARE(decoded->discounts,
        (QList<room_and_discount::Discount> {{1, QStringLiteral("10%")}, {3, std::nullopt}}));

    // Both lists must be there; the stored record's dates are required.
    QVERIFY(!room_and_discount::rooomAndDiscountFromJson(R"({"discounts":[]})"));
    QVERIFY(editroomdiscount::editRoomdiscountFromJson(discountRecord));
    // Both lists are there, though empty, so the refusal has to come from the record, which has no
    // end date.
    QVERIFY(!editroomdiscount::editRoomdiscountFromJson(
        R"({"roomDiscount":{"id":7,"start_date":"2024-03-07"},"discounts":[],"rooms":[]})"));
}

void TestRoomDiscounts::toJsonKeepsKeyOrder()
{
    // The year 999 shows that the JSON carries the padded form, and the missing discount that it
    // is written as null instead of being left out.
    const Allroomdiscount row {7, QDate(999, 3, 7), QDate(2024, 3, 7), std::nullopt, "101"};
    QCOMPARE(jsonText(row.toJson()),
        R"({"id":7,"start_date":"0999-03-07","end_date":"2024-03-07","discount":null,"number":"101"})");

    // The stored record comes back as it was read, in the keys' order.
    const auto edit = editroomdiscount::editRoomdiscountFromJson(discountRecord);
    QVERIFY(edit);
    // The expected side is parsed and written again, so both sides pass through the same
    // serializer and differ in keys, values or order alone.
    QCOMPARE(jsonBytes(edit->toJson()), jsonBytes(*parseJson(discountRecord)));

    const auto info = room_and_discount::rooomAndDiscountFromJson(discountLookup);
    QVERIFY(info);
    // Written out in full because it differs from the input: {"id":3} comes back as
    // {"id":3,"discount":null}.
    QCOMPARE(jsonText(info->toJson()),
        R"({"discounts":[{"id":1,"discount":"10%"},{"id":3,"discount":null}],)"
        R"("rooms":[{"id":1,"number":"101"},{"id":6,"number":null}]})");
}

// Translates the name into a call on the holder and spins the event loop until the completion
// arrives. True needs three things: the operation reported success, it completed exactly once, and
// the busy flag is down afterwards. A name that is not in the chain starts nothing, so the wait
// runs out and the result is false.
bool TestRoomDiscounts::run(const QString &operation, QWidget *context)
{
    // Empty until the completion has run, which keeps "not completed" apart from "completed with
    // false".
    std::optional<bool> outcome;
    int completions = 0;
    const crud::Completion done = [&](bool ok) {
        outcome = ok;
        ++completions;
    };
    RoomdiscountProvider *h = holder();
    // The arguments are fixed and the wire tables depend on them: record 7, discount "2", room "5"
    // and unpadded dates. The context comes first for create and update but after the id for
    // delete.
    if (operation == "list")
        h->getallroomdiscount(done);
    else if (operation == "lookup")
        h->getroomdiscount(done);
    else if (operation == "edit")
        h->geteditroomdiscount(7, done);
    else if (operation == "create")
        h->newroomdiscount(context, "2", "5", "2024-3-7", "2024-3-31", done);
    else if (operation == "update")
        h->updateroomdiscount(context, 7, "2", "5", "2024-3-7", "2024-3-31", done);
    else if (operation == "delete")
        h->deleteroomdiscount(7, context, done);
    const bool loads = operation == "list" || operation == "lookup" || operation == "edit";
    // Checked before the event loop turns, so no reply can have been handled yet. A load must have
    // raised the flag inside the call, a write must not. A mismatch is printed but does not change
    // the result.
    if (loads != h->busy())
        qWarning("the busy flag is wrong while %s runs", qPrintable(operation));
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }))
        qWarning("%s never completed", qPrintable(operation));
    // One more turn of the event loop gives a surplus completion the chance to arrive before they
    // are counted.
    QTest::qWait(0);
    if (completions != 1)
        qWarning("%s completed %d times", qPrintable(operation), completions);
    return outcome.value_or(false) && completions == 1 && !h->busy();
}

void TestRoomDiscounts::loadsOnTheWire_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("list") << "list"
                          << "/api/room-discounts" << discountRows;
    QTest::newRow("look-up") << "lookup"
                             << "/api/room-discount-info" << discountLookup;
    QTest::newRow("one room discount") << "edit"
                                       << "/api/room-discounts/7" << discountRecord;
}

void TestRoomDiscounts::loadsOnTheWire()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    kit_->service->reply("GET", path, 200, body);
    // Created just before the load, so it counts the signals of this load alone.
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    QVERIFY(!holder()->busy());
    QVERIFY(run(operation));
    QCOMPARE(changed.size(), 1);

    QCOMPARE(kit_->service->requestCount(), 1);
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, "GET");
    QCOMPARE(r.path, path);
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QVERIFY(!r.hasHeader("content-type"));
    QVERIFY(r.body.isEmpty());
    QVERIFY(Notifications::history().isEmpty());

    // The expected rows come from the decoder itself, which decode() checks; what is tested here
    // is that the holder keeps what was decoded.
    if (operation == "list")
        QCOMPARE(holder()->roomdiscounts(), *allromdiscount::allroomdiscountFromJson(discountRows));
    if (operation == "lookup")
        QCOMPARE(holder()->roomAndDiscount(), room_and_discount::rooomAndDiscountFromJson(discountLookup));
    // Only the one room discount's body goes to the debug console.
    QCOMPARE(consoleHas(QStringLiteral("\"roomDiscount\"")), operation == "edit");
}

void TestRoomDiscounts::loadFailureKeepsState_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status"); // 0: the connection drops
    QTest::addColumn<QByteArray>("body");

    // The only row lacks its end date, so no row is left and the load has to fail although the
    // status is 200.
    const QByteArray noEnd
        = R"([{"id":9,"start_date":"2024-05-01","discount":"5%","number":"202"}])";
    const struct {
        const char *name;
        const char *operation;
        const char *path;
    } loads[] = {
        {"list", "list", "/api/room-discounts"}, {"look-up", "lookup", "/api/room-discount-info"}};
    for (const auto &load : loads) {
        // Returns a pointer because a lambda without a stated return type would drop the reference
        // and try to copy the QTestData, which cannot be copied.
        const auto row = [&](const char *what) {
            return &(QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(load.name, what)))
                << QString::fromLatin1(load.operation) << QString::fromLatin1(load.path));
        };
        *row("status 500") << 500 << QByteArray(R"({"message":"Server Error"})");
        *row("200, not JSON") << 200 << QByteArray("<html>");
        *row("no reply") << 0 << QByteArray();
    }
    QTest::newRow("list, one row without end date") << "list"
                                                    << "/api/room-discounts" << 200 << noEnd;
    QTest::newRow("look-up without rooms")
        << "lookup"
        << "/api/room-discount-info" << 200 << QByteArray(R"({"discounts":[]})");
}

void TestRoomDiscounts::loadFailureKeepsState()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    kit_->service->reply("GET", "/api/room-discounts", 200, discountRows);
    kit_->service->reply("GET", "/api/room-discount-info", 200, discountLookup);
    QVERIFY(run(operation));
    // Copies, so they still show the state before the failure when the holder is compared with
    // them below.
    const QList<Allroomdiscount> rows = holder()->roomdiscounts();
    const auto info = holder()->roomAndDiscount();

    // The new answer has to take the place of the one scripted above for the same path, so that
    // the second load fails.
    if (status == 0)
        kit_->service->drop("GET", path);
    else
        kit_->service->reply("GET", path, status, body);
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    QVERIFY(!run(operation)); // completes (with false) and clears the busy flag
    // A failed load is announced too, once, although the data stay the same.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(holder()->roomdiscounts(), rows);
    QCOMPARE(holder()->roomAndDiscount(), info);
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomDiscounts::editLoadKeepsItsOwnRecord()
{
    kit_->service->reply("GET", "/api/room-discounts/7", 200, discountRecord);
    kit_->service->reply("GET", "/api/room-discounts/8", 404, R"({"message":"Not Found"})");
    QVERIFY(run("edit"));
    QVERIFY(holder()->roomDiscountFor(7));
    QCOMPARE(holder()->roomDiscountFor(7)->roomDiscount.startDate, QDate(2024, 3, 7));

    // Record 8 did not load: nobody is handed record 7 for it.
    consoleLines().clear();
    bool done = false;
    // Called directly because run("edit") asks for record 7.
    holder()->geteditroomdiscount(8, [&done](bool) { done = true; });
    QTRY_VERIFY(done);
    QVERIFY(!holder()->roomDiscountFor(8));
    QTRY_VERIFY(consoleHas("Not Found")); // printed whatever the status

    // Record 7 asked for again, and its load fails: the copy of the earlier load is not handed
    // out for it.
    kit_->service->reply("GET", "/api/room-discounts/7", 500, R"({"message":"down"})");
    // Has to be reset, or the wait below would end at once on the value left by the load of record
    // 8.
    done = false;
    holder()->geteditroomdiscount(7, [&done](bool) { done = true; });
    QTRY_VERIFY(done);
    // The list and the look-up keep their last good state through a failure; the single record
    // does not.
    QVERIFY(!holder()->roomDiscountFor(7));
}

void TestRoomDiscounts::writesOnTheWire_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields"); // name=value, in order

    // The dates go out as they were handed over, unpadded, although toJson() pads them.
    QTest::newRow("create") << "create" << QByteArray("POST") << "/api/room-discounts"
                            << QStringList {"discount_id=2", "room_id=5", "start_date=2024-3-7",
                                   "end_date=2024-3-31"};
    // The update travels as a POST, with the intended method in a last form field.
    QTest::newRow("update") << "update" << QByteArray("POST") << "/api/room-discounts/7"
                            << QStringList {"discount_id=2", "room_id=5", "start_date=2024-3-7",
                                   "end_date=2024-3-31", "_method=put"};
    // The empty list tells the test to expect neither a body nor a content type.
    QTest::newRow("delete") << "delete" << QByteArray("DELETE") << "/api/room-discounts/7"
                            << QStringList {};
}

void TestRoomDiscounts::writesOnTheWire()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);

    kit_->service->reply(method, path, 200, R"({"message":"Done"})");
    // No context widget is passed, so the writes also have to work with a null one.
    QVERIFY(run(operation));
    QCOMPARE(kit_->service->requestCount(), 1);
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, method);
    QCOMPARE(r.path, path);
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QStringList sent;
    for (const MultipartPart &part : r.parts) {
        QVERIFY(!part.hasFilename);
        // Gives for example "room_id=5". The list keeps the order of the parts, so the comparison
        // below covers order as well as content.
        sent.append(QString::fromUtf8(part.name) + '=' + part.text());
    }
    QCOMPARE(sent, fields);
    if (fields.isEmpty()) {
        QVERIFY(r.body.isEmpty());
        QVERIFY(!r.hasHeader("content-type"));
    } else {
        // The boundary may differ from request to request, so just the beginning is compared.
        QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    }
}

void TestRoomDiscounts::writeNotifications_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("bodyOnConsole");

    const QByteArray ok = R"({"message":"Room Discount Saved"})";
    const QByteArray errorsObject
        = R"({"message":"The given data was invalid.","errors":{"room_id":["The room id field is required."]}})";
    const QByteArray errorsText = R"({"errors":"Room discount overlaps another"})";
    const QByteArray messageObject = R"({"message":{"text":"Saved"}})";
    const QByteArray notJson = "<html>Bad Gateway</html>";

    // Six replies for each of the three operations make 18 rows. The update stands apart in two
    // ways: it prints the body of a refused reply to the console, and it shows an "errors" object
    // as flattened text.
    for (const char *operation : {"create", "update", "delete"}) {
        const QString op = QString::fromLatin1(operation);
        const bool update = op == "update";
        // The stated return type keeps the reference; without it the lambda would try to copy the
        // row.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(op + ", " + what)) << op;
        };
        row("200") << 200 << ok << QStringList {"Room Discount Saved"} << false;
        // Only the update shows an "errors" that is not a text; the others tell such a refusal
        // by its status, as one that is not JSON.
        row("422, errors object") << 422 << errorsObject
                                  << (update ? QStringList {"{room_id: [The room id field is "
                                                            "required.]}"}
                                             : QStringList {crud::refusedText(422)})
                                  << update;
        row("422, errors text") << 422 << errorsText
                                << QStringList {"Room discount overlaps another"} << update;
        // A refusal without "errors" is told by its status.
        row("422, no errors") << 422 << QByteArray(R"({"message":"Invalid"})")
                              << QStringList {crud::refusedText(422)} << update;
        // A success whose "message" is no text cannot be read: whether it was carried out is
        // not known.
        row("200, message not a text") << 200 << messageObject
                                       << QStringList {crud::unreadableReplyText(
                                              op == "delete" ? crud::Act::Delete : crud::Act::Save)}
                                       << false;
        row("not JSON") << 502 << notJson << QStringList {crud::refusedText(502)} << update;
    }
}

void TestRoomDiscounts::writeNotifications()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, bodyOnConsole);

    const QByteArray method = operation == "delete" ? "DELETE" : "POST";
    const QString path
        = operation == "create" ? QStringLiteral("/api/room-discounts") : "/api/room-discounts/7";
    kit_->service->reply(method, path, status, body);

    // Declared before run() so that the context widget outlives the operation that uses it.
    QWidget page;
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    const bool ok = run(operation, &page);
    // A 200 whose reply cannot be read is no success: whether it was carried out is not known.
    const crud::Act act = operation == "delete" ? crud::Act::Delete : crud::Act::Save;
    // Status 200 alone is not enough: with a "message" that is an object the text shown is the one
    // for an unreadable reply, and false is expected.
    QCOMPARE(ok, status == 200 && shown != QStringList {crud::unreadableReplyText(act)});
    // Whatever the reply, the holder notifies once and the operation completes.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(shownNotifications(), shown);
    // The first 16 bytes are enough to recognise a body; for the plain success they are
    // {"message":"Room.
    QCOMPARE(consoleHas(QString::fromUtf8(body.left(16))), bodyOnConsole);
    for (const Notifications::Entry &e : Notifications::history())
        QCOMPARE(e.kind, Notifications::Kind::Floating);
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it;
// otherwise its meta-object would be missing at link time.
QTEST_MAIN(TestRoomDiscounts)
#include "tst_roomdiscounts.moc"
