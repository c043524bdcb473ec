// The dashboard's four searches: their records, the requests on the wire, the commission step,
// replies that arrive after a newer search, and the result pages that show them.

#include "core/registry.h"
#include "core/serviceclient.h"
#include "core/textform.h"
#include "shell/brinmoorbookingsearchpage.h"
#include "shell/homesearchprovider.h"
#include "shell/homesearchrecords.h"
#include "shell/searchresultpage.h"
#include "shell/shell.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/datatable.h"
#include "ui/loadfailure.h"
#include "ui/moneylabel.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace homesearch;

namespace {

// The debug console's lines, for the replies the holder drops without any other trace.
using testenv::consoleLines;

// The values index searchPaths and pageNames and bound the loops that run from Combined to
// Restaurant, so a new search needs its entry at the same position in both arrays and its case in
// start() and listSize().
enum Op { Combined, HotelBooking, OnlineBooking, Restaurant };

// Indexed by Op. The tests script the service's reply and count its requests under these paths, so
// a wrong entry shows up as a request that never arrives.
const char *const searchPaths[] = {"/api/combine-booking", "/api/hotel-booking",
    "/api/brinmoor-booking", "/api/restaurant-history"};
// Indexed by Op. PageTable builds a page from this exact text, so the spelling is a key and must
// not be tidied here alone.
const char *const pageNames[] = {"Combainbookingsearchpage", "HotelBookingSearchPage",
    "Brinmoorbookingsearchpage", "ResturentHistorySearchPage"};

// Takes a plain int because the data tables store the search as an int column. There is no default
// case: a value outside Op starts nothing, and the test then fails where it expects loading or a
// request.
void start(HomeSearchProvider *search, int op, const QString &from, const QString &to)
{
    switch (op) {
    case Combined:
        search->getcombainbookinghistory(from, to);
        break;
    case HotelBooking:
        search->gethotelbookingsearch(from, to);
        break;
    case OnlineBooking:
        search->getbrinmoorsearch(from, to);
        break;
    case Restaurant:
        search->getresturenthistory(from, to);
        break;
    }
}

// Restaurant is reached through the default label, which also gives every path a return value. A
// search added to Op without its own case would silently report the restaurant list's size.
int listSize(HomeSearchProvider *search, int op)
{
    switch (op) {
    case Combined:
        return int(search->combined().size());
    case HotelBooking:
        return int(search->hotelBooking().size());
    case OnlineBooking:
        return int(search->onlineBooking().size());
    default:
        return int(search->restaurant().size());
    }
}

// The second row covers both ways a field can be absent: its name is null and its room key is
// missing. The totals add up to 1500, so a commission of 10 percent gives 150, the figures the
// footer test expects. pageShowsItsRows compares these values cell by cell.
const QByteArray twoRows = R"([
    {"name":"Ann Rahman","email":"ann@example.com","phone":"01710000000","address":"Dhaka",
     "room":2,"adult":3,"children":1,"total":1000},
    {"name":null,"email":"guest@example.com","phone":"01810000000","address":"Sylhet",
     "adult":2,"children":0,"total":500}
])";

} // namespace

// QTest data columns hold their values through Qt's metatype system, so the optional has to be
// declared as a metatype before decodeRows_data() uses it as a column. The macro has to stand at
// global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<SearchRow>)

class TestHomeSearch : public QObject {
    Q_OBJECT

private:
    // Made anew in init() for each data row, so scripted replies and recorded requests never carry
    // over from one row to the next.
    std::unique_ptr<TestService> service_;
    // Not owned: the registry hands it out. init() resets the registry and fetches the pointer
    // again, so it must not be kept from one test to another.
    HomeSearchProvider *search_ = nullptr;

    static QString footerText(QLabel *label) { return label ? label->text() : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole program, while init() below runs before each test function and
        // again before each of its data rows. What has to be fresh per row belongs there.
        testenv::useFreshHome();
        testenv::captureConsole();
        initShell();
    }

    void init()
    {
        // Resetting the registry drops the holder the previous row used, so its lists, commission
        // and loading state cannot satisfy this row's checks.
        Registry::instance().reset();
        // Two tests wait for a "reply dropped" line. One left over from an earlier test would end
        // that wait at once, before the reply in question had come.
        consoleLines().clear();
        service_ = std::make_unique<TestService>();
        QVERIFY(service_->isListening());
        // Must come before any search starts, since it directs the shared client's requests to
        // this test's own server.
        service_->pointClientHere();
        // The tests look for this token on the wire as "Bearer tok-1", both on the searches and on
        // the commission request that follows the online one.
        ServiceClient::instance().setTokenSource([] { return std::optional<QString>("tok-1"); });
        search_ = Registry::instance().get<HomeSearchProvider>();
    }

    void cleanup()
    {
        // Undoes init() in reverse: the registry first, then the server it was talking to. Some
        // tests end with a request still hanging, so a search may be unfinished at this point.
        Registry::instance().reset();
        service_.reset();
    }

    // ---- Records ---------------------------------------------------------------------------

    void decodeRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Holds the expected first row. An empty optional has two meanings, an empty list or a
        // body that must be refused; decodeRows() tells them apart by comparing the body with
        // "[]".
        QTest::addColumn<std::optional<SearchRow>>("first");

        SearchRow full {"Ann", "ann@example.com", "017", "Dhaka", 2, 3, 1, 1000};
        QTest::newRow("all eight fields") << QByteArray(R"([{"name":"Ann","email":"ann@example.com",
            "phone":"017","address":"Dhaka","room":2,"adult":3,"children":1,"total":1000}])")
                                          << std::optional<SearchRow>(full);
        // Fields left unset here must come out absent, whether the key was missing (phone,
        // address, adult, children) or null (name, room). The total of 0 must stay a value and not
        // be taken for an absent one.
        SearchRow sparse;
        sparse.email = "x@example.com";
        sparse.total = 0;
        QTest::newRow("absent and null leave fields absent")
            << QByteArray(R"([{"name":null,"email":"x@example.com","room":null,"total":0}])")
            << std::optional<SearchRow>(sparse);
        QTest::newRow("empty array") << QByteArray("[]") << std::optional<SearchRow>();
        const std::optional<SearchRow> fails;
        // Counts are not converted from text: "2" in quotes fails the decoding even though it
        // reads as a number.
        QTest::newRow("room as text") << QByteArray(R"([{"room":"2"}])") << fails;
        QTest::newRow("total as a fraction") << QByteArray(R"([{"total":1000.5}])") << fails;
        // Equal to a whole number, yet refused: the total is a 64-bit integer, and JSON written
        // with a decimal point is not accepted for it.
        QTest::newRow("total written 1000.0") << QByteArray(R"([{"total":1000.0}])") << fails;
        QTest::newRow("name as a number") << QByteArray(R"([{"name":5}])") << fails;
        QTest::newRow("element not an object") << QByteArray(R"([1])") << fails;
        QTest::newRow("an object, not an array") << QByteArray(R"({"name":"Ann"})") << fails;
        QTest::newRow("not JSON") << QByteArray("<html>") << fails;
    }

    void decodeRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<SearchRow>, first);
        // Without the comparison with "[]" the empty list would be expected to fail, as its row
        // has no first record either.
        const bool shouldDecode = first.has_value() || body == "[]";

        // The four decoders read the same eight fields.
        const auto combined = combainHotelSearchFromJson(body);
        const auto hotel = hotelbookingSearchFromJson(body);
        const auto online = brinmoorbookingSearchFromJson(body);
        // Only the restaurant decoder is given an error string here; the other three are called
        // without one. The text itself is not fixed, just that a refusal gives some.
        QString error;
        const auto restaurant = resturentSearchhistoryFromJson(body, &error);
        QCOMPARE(combined.has_value(), shouldDecode);
        QCOMPARE(hotel.has_value(), shouldDecode);
        QCOMPARE(online.has_value(), shouldDecode);
        QCOMPARE(restaurant.has_value(), shouldDecode);
        // Leaves before the optionals are dereferenced below, since after a refusal they hold no
        // list.
        if (!shouldDecode) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // Only the "[]" body gets this far without an expected row: the decoding succeeded, but
        // calling first() on the empty list would be invalid.
        if (!first) {
            QVERIFY(combined->isEmpty());
            return;
        }
        // The cast to the shared base compares the eight common fields, so one expected row serves
        // all four record types.
        QCOMPARE(static_cast<const SearchRow &>(combined->first()), *first);
        QCOMPARE(static_cast<const SearchRow &>(hotel->first()), *first);
        QCOMPARE(static_cast<const SearchRow &>(online->first()), *first);
        QCOMPARE(static_cast<const SearchRow &>(restaurant->first()), *first);
    }

    void toJsonWritesTheEightKeysInOrder()
    {
        SearchRow row;
        row.name = "Ann";
        row.room = 2;
        // Compares the whole text, which fixes the order of the keys as well as their values.
        // Unset fields are written as null and not omitted: with just name and room set, six keys
        // still appear with null.
        QCOMPARE(jsonText(row.toJson()),
            QStringLiteral(R"({"name":"Ann","email":null,"phone":null,"address":null,)"
                           R"("room":2,"adult":null,"children":null,"total":null})"));
    }

    // ---- Requests --------------------------------------------------------------------------

    void searchRequests_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The query exactly as sent, before decoding. A space becomes %20 while the colons of the
        // time stay as they are, so "2027-02-24 00:00:00.000" ends in "%2000:00:00.000".
        QTest::addColumn<QByteArray>("query");

        QTest::newRow("combined, quick range") << int(Combined) << "2027-02-24 00:00:00.000"
                                               << "2027-03-03 00:00:00.000"
                                               << QByteArray("start_date=2027-02-24%2000:00:00.000"
                                                             "&end_date=2027-03-03%2000:00:00.000");
        // The date goes out as it was given; no zeros are added to make it 2027-03-03.
        QTest::newRow("hotel booking, today unpadded")
            << int(HotelBooking) << "2027-3-3"
            << "2027-3-3" << QByteArray("start_date=2027-3-3&end_date=2027-3-3");
        QTest::newRow("online booking, custom range")
            << int(OnlineBooking) << "2027-02-01"
            << "2027-02-14" << QByteArray("start_date=2027-02-01&end_date=2027-02-14");
        // The two ends may differ in form within one request, one with a time and one without,
        // because each is passed on unchanged.
        QTest::newRow("restaurant, Today and a custom end")
            << int(Restaurant) << "2027-03-03 00:00:00.000"
            << "2027-03-10"
            << QByteArray("start_date=2027-03-03%2000:00:00.000&end_date=2027-03-10");
    }

    void searchRequests()
    {
        QFETCH(int, op);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QByteArray, query);
        const QString path = QString::fromLatin1(searchPaths[op]);
        service_->reply("GET", path, 200, QByteArray("[]"));
        // Scripted for each search to keep the test uniform, but only the online-booking search
        // goes on to ask for it.
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));

        start(search_, op, from, to);
        // Checked before the event loop has run, so loading must be set by the call itself and not
        // by the reply.
        QVERIFY(search_->loading());
        QVERIFY(service_->waitForRequests("GET", path, 1));
        const RecordedRequest r = service_->requests("GET", path).first();
        QCOMPARE(r.rawQuery, query);
        // The raw query above fixes the encoding; these two checks show that decoding it gives
        // back the caller's text unchanged.
        QCOMPARE(r.queryItem("start_date"), from);
        QCOMPARE(r.queryItem("end_date"), to);
        QCOMPARE(r.header("accept"), QByteArray("application/json"));
        QCOMPARE(r.header("authorization"), QByteArray("Bearer tok-1"));
        if (op == Combined) {
            // A GET carrying an empty multipart form: only the closing boundary line.
            const QByteArray type = r.header("content-type");
            QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
            // The boundary is not known beforehand, so it is read from the header and the expected
            // body is built around it: for a boundary "X" that is "--X--" and a line break.
            const QByteArray boundary = http::boundaryOf(type);
            QCOMPARE(r.body, "--" + boundary + "--\r\n");
            QVERIFY(r.parts.isEmpty());
        } else {
            QVERIFY(r.body.isEmpty());
            QVERIFY(!r.hasHeader("content-type"));
        }
        // Lets the search finish before cleanup() takes the holder and the server away. For online
        // booking that includes the commission reply.
        QTRY_VERIFY(!search_->loading());
    }

    // ---- How a search ends -----------------------------------------------------------------

    void searchOutcome_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("rows");

        // One successful row per search. The failing rows below are spread over the searches and
        // do not cover each combination of search and failure.
        for (int op = Combined; op <= Restaurant; ++op)
            QTest::addRow("%s: two rows", searchPaths[op]) << op << "rows" << 2;
        QTest::newRow("refused") << int(Combined) << "status 500" << 0;
        QTest::newRow("not JSON") << int(HotelBooking) << "not json" << 0;
        QTest::newRow("a field of the wrong type") << int(Restaurant) << "wrong type" << 0;
        QTest::newRow("no reply") << int(OnlineBooking) << "dropped" << 0;
        QTest::newRow("online refused") << int(OnlineBooking) << "status 401" << 0;
    }

    void searchOutcome()
    {
        QFETCH(int, op);
        QFETCH(QString, outcome);
        QFETCH(int, rows);
        const QString path = QString::fromLatin1(searchPaths[op]);
        if (outcome == "rows")
            service_->reply("GET", path, 200, twoRows);
        else if (outcome == "status 500")
            service_->reply("GET", path, 500, QByteArray(R"({"message":"Server Error"})"));
        else if (outcome == "status 401")
            service_->reply("GET", path, 401, QByteArray(R"({"message":"Unauthenticated."})"));
        else if (outcome == "not json")
            service_->replyNotJson("GET", path);
        else if (outcome == "wrong type")
            service_->reply("GET", path, 200, QByteArray(R"([{"name":"Ann","room":"two"}])"));
        else
            service_->drop("GET", path);
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));

        // Comes before the spy is made, because a reset sends a notification of its own, which
        // would otherwise satisfy the count below without the search having sent any.
        search_->resetvalue();
        QSignalSpy notified(search_, &ChangeNotifier::changed);
        start(search_, op, "2027-3-3", "2027-3-3");
        QTRY_VERIFY(!search_->loading());
        QVERIFY(notified.count() >= 1);
        QCOMPARE(listSize(search_, op), rows);
        // The four searches share one holder, so a reply stored in the wrong list would show up
        // here.
        for (int other = Combined; other <= Restaurant; ++other) {
            if (other != op)
                QCOMPARE(listSize(search_, other), 0);
        }
        // Only a received online-booking list goes on to the commission.
        QCOMPARE(service_->requests("GET", "/api/hotel-commission").size(),
            op == OnlineBooking && rows ? 1 : 0);
    }

    // ---- The commission --------------------------------------------------------------------

    void commission_data()
    {
        QTest::addColumn<QByteArray>("rowsBody");
        QTest::addColumn<int>("commissionStatus"); // 0: the connection drops
        QTest::addColumn<QByteArray>("commissionBody");
        // The total and the amount are compared as text, with one decimal. The rows below that
        // expect "0.0" for both keep the zeros resetvalue() set before the search.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("amount");

        const QByteArray rows1000and500 = R"([{"total":1000},{"total":500}])";
        // The totals add up to 1000 + 500 = 1500, and 10 percent of that is 150. With 2.5 percent
        // in the next row the amount is 37.5.
        QTest::newRow("1000 and 500 at 10 percent")
            << rows1000and500 << 200 << QByteArray(R"({"commission":"10"})") << "1500.0"
            << "150.0";
        QTest::newRow("a fractional percentage")
            << rows1000and500 << 200 << QByteArray(R"({"commission":"2.5"})") << "1500.0"
            << "37.5";
        QTest::newRow("empty list still asks")
            << QByteArray("[]") << 200 << QByteArray(R"({"commission":"10"})") << "0.0"
            << "0.0";
        QTest::newRow("a row without total adds nothing")
            << QByteArray(R"([{"total":1000},{"name":"Ann"}])") << 200
            << QByteArray(R"({"commission":"10"})") << "1000.0"
            << "100.0";
        // The total stays at 0.0 although the rows with their 1500 have arrived: total and amount
        // change only once a usable percentage is in. The failing rows below expect the same.
        QTest::newRow("commission refused")
            << rows1000and500 << 403 << QByteArray(R"({"message":"Forbidden"})") << "0.0"
            << "0.0";
        QTest::newRow("commission not a number text")
            << rows1000and500 << 200 << QByteArray(R"({"commission":"ten"})") << "0.0"
            << "0.0";
        // The percentage has to be text that holds a number: "10" counts, while "ten" and the bare
        // JSON number 10 both leave the zeros in place.
        QTest::newRow("commission as a JSON number")
            << rows1000and500 << 200 << QByteArray(R"({"commission":10})") << "0.0"
            << "0.0";
        QTest::newRow("commission missing") << rows1000and500 << 200 << QByteArray(R"({})") << "0.0"
                                            << "0.0";
        QTest::newRow("commission reply not JSON")
            << rows1000and500 << 200 << QByteArray("<html>") << "0.0"
            << "0.0";
        QTest::newRow("commission without reply") << rows1000and500 << 0 << QByteArray() << "0.0"
                                                  << "0.0";
    }

    void commission()
    {
        QFETCH(QByteArray, rowsBody);
        QFETCH(int, commissionStatus);
        QFETCH(QByteArray, commissionBody);
        QFETCH(QString, total);
        QFETCH(QString, amount);

        service_->reply("GET", "/api/brinmoor-booking", 200, rowsBody);
        if (commissionStatus == 0)
            service_->drop("GET", "/api/hotel-commission");
        else
            service_->reply("GET", "/api/hotel-commission", commissionStatus, commissionBody);

        // Sets the commission amount to zero, so the failing rows find a value of 0.0 there. The
        // check further down needs the optional to hold something before its text is read.
        search_->resetvalue();
        // Dereferences the decoded list without a check, so each rowsBody in the data has to be a
        // valid array; only the commission reply may be faulty.
        const int rows = int(brinmoorbookingSearchFromJson(rowsBody)->size());
        search_->getbrinmoorsearch("2027-03-01", "2027-03-03");
        QTRY_VERIFY(!search_->loading());
        // (A dropped connection makes the network layer send a GET once more.)
        QVERIFY(!service_->requests("GET", "/api/hotel-commission").isEmpty());
        const RecordedRequest asked = service_->requests("GET", "/api/hotel-commission").first();
        QCOMPARE(asked.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(
            search_->onlineBooking().size(), rows); // the rows stay, whatever the commission did
        QCOMPARE(search_->total().text(), total);
        QVERIFY(search_->commissionAmount().has_value());
        QCOMPARE(search_->commissionAmount()->text(), amount);
    }

    void onlineSearchStaysLoadingUntilTheCommission()
    {
        service_->reply("GET", "/api/brinmoor-booking", 200, twoRows);
        // The commission is never answered, which freezes the search between its two requests.
        // Once that second request is seen the rows must already be stored, and loading must still
        // be on.
        service_->hang("GET", "/api/hotel-commission");
        search_->resetvalue();
        search_->getbrinmoorsearch("2027-3-3", "2027-3-3");
        QVERIFY(service_->waitForRequests("GET", "/api/hotel-commission", 1));
        QCOMPARE(search_->onlineBooking().size(), 2);
        QVERIFY(search_->loading());
    }

    void resetEmptiesEverything()
    {
        service_->reply("GET", "/api/brinmoor-booking", 200, twoRows);
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));
        service_->reply("GET", "/api/restaurant-history", 200, twoRows);
        search_->getbrinmoorsearch("2027-3-1", "2027-3-3");
        // Each search has to end before the next one starts. The second does not clear the first
        // one's list, so both are filled when the reset comes.
        QTRY_VERIFY(!search_->loading());
        search_->getresturenthistory("2027-3-1", "2027-3-3");
        QTRY_VERIFY(!search_->loading());
        QCOMPARE(search_->onlineBooking().size(), 2);
        QCOMPARE(search_->restaurant().size(), 2);
        QCOMPARE(search_->commissionPercent(), std::optional<Money>(10));

        QSignalSpy notified(search_, &ChangeNotifier::changed);
        search_->resetvalue();
        // One notification covers the whole reset, however many lists and amounts it clears.
        QCOMPARE(notified.count(), 1);
        QVERIFY(search_->onlineBooking().isEmpty() && search_->restaurant().isEmpty());
        QCOMPARE(search_->total(), Money());
        // After a reset the percentage and the amount hold zero; they are not absent. Code that
        // reads them can tell the two apart, as both are optionals.
        QCOMPARE(search_->commissionPercent(), std::optional<Money>(0));
        QCOMPARE(search_->commissionAmount(), std::optional<Money>(0));
        QVERIFY(!search_->loading());
    }

    // ---- Replies that come too late --------------------------------------------------------

    void lateReplyOfAReplacedSearchIsDropped()
    {
        // The first search answers late, after the reset and a second search have ended.
        ReplyOptions late;
        // The delay makes the first reply arrive after the second search's, which is sent at once.
        // The single-use replies go out in the order they were scripted: 1000 to the first
        // request, 500 to the second.
        late.delayMs = 300;
        service_->replyOnce(
            "GET", "/api/brinmoor-booking", 200, QByteArray(R"([{"total":1000}])"), late);
        service_->replyOnce("GET", "/api/brinmoor-booking", 200, QByteArray(R"([{"total":500}])"));
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));

        search_->getbrinmoorsearch("2027-03-01", "2027-03-02");
        search_->resetvalue();
        search_->getbrinmoorsearch("2027-03-01", "2027-03-03");
        QTRY_VERIFY(!search_->loading());
        // Without this wait the checks below could pass before the late reply had arrived, and
        // would prove nothing about it.
        QTRY_VERIFY(consoleLines().join('\n').contains("reply dropped"));
        QCOMPARE(search_->onlineBooking().size(), 1);
        QCOMPARE(search_->onlineBooking().first().total, std::optional<qint64>(500));
        QCOMPARE(search_->total().text(), QStringLiteral("500.0"));
        QCOMPARE(search_->commissionAmount()->text(), QStringLiteral("50.0"));
        // Both searches got a list, but the dropped one must not go on to the commission. The
        // amount is 10 percent of 500, so 50.0, with nothing of the first search's 1000 in it.
        QCOMPARE(service_->requests("GET", "/api/hotel-commission").size(), 1);
    }

    void oldReplyDoesNotEndANewerSearch()
    {
        service_->replyOnce("GET", "/api/hotel-booking", 200, twoRows);
        // The newer search never ends by itself, so if loading goes off, the old hotel reply must
        // have turned it off.
        service_->hang("GET", "/api/restaurant-history");

        search_->gethotelbookingsearch("2027-3-1", "2027-3-1");
        search_->resetvalue();
        search_->getresturenthistory("2027-3-2", "2027-3-2");
        QTRY_VERIFY(consoleLines().join('\n').contains("reply dropped"));
        QVERIFY(search_->loading());
        QVERIFY(search_->hotelBooking().isEmpty());
    }

    // ---- Result pages ----------------------------------------------------------------------

    void pageShowsItsRows_data()
    {
        QTest::addColumn<int>("op");
        // The titles are compared letter by letter as the pages show them, spelling included.
        QTest::addColumn<QString>("title");
        QTest::newRow("combined") << int(Combined) << "Combaine Booking Search";
        QTest::newRow("hotel booking") << int(HotelBooking) << "Hotel Booking Search";
        QTest::newRow("online booking") << int(OnlineBooking) << "Brinmoor Booking Search";
        QTest::newRow("restaurant") << int(Restaurant) << "Resturent Search";
    }

    void pageShowsItsRows()
    {
        QFETCH(int, op);
        QFETCH(QString, title);
        const QString path = QString::fromLatin1(searchPaths[op]);
        ReplyOptions slow;
        // Long enough for the spinner to be seen before the reply replaces it with the table.
        slow.delayMs = 50;
        service_->reply("GET", path, 200, twoRows, slow);
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));
        search_->resetvalue();

        // The arguments are the start and the end of the range, in that order. The page starts its
        // search itself; the test never calls start() here.
        std::unique_ptr<QWidget> widget(PageTable::instance().build(PageDescriptor {
            QString::fromLatin1(pageNames[op]), QStringList {"2027-3-1", "2027-3-3"}}));
        auto *page = qobject_cast<SearchResultPage *>(widget.get());
        QVERIFY(page);
        widget->resize(800, 500);
        widget->show();
        QCOMPARE(page->titleBar()->titleLabel()->text(), title);
        QCOMPARE(page->startText(), QStringLiteral("2027-3-1"));
        QCOMPARE(page->endText(), QStringLiteral("2027-3-3"));
        QCOMPARE(page->currentContent(), static_cast<QWidget *>(page->spinner()));

        QTRY_COMPARE(page->currentContent(), static_cast<QWidget *>(page->table()));
        QCOMPARE(service_->requests("GET", path).first().rawQuery,
            QByteArray("start_date=2027-3-1&end_date=2027-3-3"));
        DataTableModel *model = page->table()->tableModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 8);
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, SearchResultPage::columns());
        // Reads a row's cells as the view would display them, so the expected values are texts,
        // counts and totals included.
        auto row = [model](int r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->data(model->index(r, c)).toString();
            return cells;
        };
        QCOMPARE(row(0),
            (QStringList {
                "Ann Rahman", "ann@example.com", "01710000000", "Dhaka", "2", "3", "1", "1000"}));
        // An absent name is an empty cell, an absent room count reads null.
        QCOMPARE(row(1),
            (QStringList {
                "", "guest@example.com", "01810000000", "Sylhet", "null", "2", "0", "500"}));
        // Striped rows (the first at opacity 0.5, the second at 0.6) with white texts; the
        // online-booking table too, so its white texts stay readable.
        const QColor first = model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>();
        const QColor second = model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>();
        QCOMPARE(first, alternateRowColor(0));
        QCOMPARE(second, alternateRowColor(1));
        // rgb() leaves the alpha out, so this fixes the colour alone. The opacity is checked
        // separately with a small tolerance, because QColor stores alpha with limited precision.
        QCOMPARE(first.rgb(), QColor(0x32, 0x36, 0x45).rgb());
        QVERIFY(qAbs(first.alphaF() - 0.5) < 0.01);
        QVERIFY(qAbs(second.alphaF() - 0.6) < 0.01);
        QCOMPARE(
            model->data(model->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));

        // Rebuilding does not search again.
        search_->notifyListeners();
        // Lets work queued by the notification run before the requests are counted.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(service_->requests("GET", path).size(), 1);
        QCOMPARE(page->footer() != nullptr, op == OnlineBooking);
    }

    // "No Data Available" only when the service answered an empty list; a search that failed says
    // so, and "Reload" searches again.
    void pageWithAnEmptyListShowsTheNotice_data()
    {
        QTest::addColumn<int>("op");
        // 0 is no HTTP status here: it asks for a reply that is not JSON.
        QTest::addColumn<int>("status");
        QTest::newRow("combined, empty array") << int(Combined) << 200;
        QTest::newRow("restaurant, refused") << int(Restaurant) << 500;
        QTest::newRow("hotel booking, not JSON") << int(HotelBooking) << 0;
        QTest::newRow("online booking, empty array") << int(OnlineBooking) << 200;
    }

    void pageWithAnEmptyListShowsTheNotice()
    {
        QFETCH(int, op);
        QFETCH(int, status);
        const QString path = QString::fromLatin1(searchPaths[op]);
        // Another search's rows do not count: a page decides by its own list.
        service_->reply("GET", "/api/hotel-booking", 200, twoRows);
        // Fills the hotel list in the holder that the pages share. In the hotel-booking row this
        // is the page's own list, so there the failed search must show the failure even though an
        // earlier one had brought two rows.
        search_->gethotelbookingsearch("2027-3-1", "2027-3-1");
        QTRY_VERIFY(!search_->loading());
        QCOMPARE(search_->hotelBooking().size(), 2);

        if (status == 0)
            service_->replyNotJson("GET", path);
        else
            service_->reply(
                "GET", path, status, QByteArray(status == 200 ? "[]" : R"({"message":"x"})"));
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));
        std::unique_ptr<QWidget> widget(PageTable::instance().build(PageDescriptor {
            QString::fromLatin1(pageNames[op]), QStringList {"2027-3-1", "2027-3-3"}}));
        auto *page = qobject_cast<SearchResultPage *>(widget.get());
        widget->show();
        if (status == 200) {
            QTRY_COMPARE(page->currentContent(), static_cast<QWidget *>(page->emptyNotice()));
            QCOMPARE(page->emptyNotice()->text(), QStringLiteral("No Data Available"));
            return;
        }
        QTRY_COMPARE(page->currentContent(), static_cast<QWidget *>(page->loadFailure()));
        QCOMPARE(
            page->loadFailure()->text(), QStringLiteral("The search results could not be loaded."));

        // "Reload" runs the same search again; an answer with rows shows them.
        service_->reply("GET", path, 200, twoRows);
        // Counted and not assumed, because the hotel-booking row has already asked twice by now,
        // once in the setup and once from the page, while the restaurant row has asked once. The
        // page's own request is therefore at index before - 1, and the reload must repeat its
        // query.
        const qsizetype before = service_->requests("GET", path).size();
        QTest::mouseClick(page->loadFailure()->reloadButton(), Qt::LeftButton);
        QTRY_COMPARE(page->currentContent(), static_cast<QWidget *>(page->table()));
        QCOMPARE(page->table()->model()->rowCount(), 2);
        const QList<RecordedRequest> asked = service_->requests("GET", path);
        QCOMPARE(asked.size(), before + 1);
        QCOMPARE(asked.last().rawQuery, asked.at(before - 1).rawQuery);
    }

    void onlineBookingFooter_data()
    {
        QTest::addColumn<int>("commissionStatus");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("commission");
        // The escape takes exactly four hex digits, so the text is the taka sign followed by
        // 1500.0. The amounts come from twoRows: 1000 + 500, and 10 percent of it.
        QTest::newRow("commission 10") << 200 << QStringLiteral("Total: \u09F31500.0")
                                       << QStringLiteral("Comission: \u09F3150.0");
        QTest::newRow("commission refused")
            << 500 << QStringLiteral("Total: \u09F30.0") << QStringLiteral("Comission: \u09F30.0");
    }

    void onlineBookingFooter()
    {
        QFETCH(int, commissionStatus);
        QFETCH(QString, total);
        QFETCH(QString, commission);
        service_->reply("GET", "/api/brinmoor-booking", 200, twoRows);
        // The commission waits until the test lets it through, so the page is seen in between.
        service_->hang("GET", "/api/hotel-commission");
        search_->resetvalue();

        Brinmoorbookingsearchpage page("2027-3-1", "2027-3-3");
        page.resize(900, 500);
        page.show();
        // The commission is asked for only after the list has been received, so this request
        // arriving means the rows are in the holder.
        QVERIFY(service_->waitForRequests("GET", "/api/hotel-commission", 1));
        QCoreApplication::processEvents();
        // The rows are in, the commission is not: still the spinner, no table, no footer.
        QCOMPARE(page.currentContent(), static_cast<QWidget *>(page.spinner()));
        QVERIFY(!page.footer()->isVisible());
        // Matches a whole console line, not a part of one.
        QVERIFY(consoleLines().contains(QStringLiteral("Brinmoor")));

        // Ask again, now answered.
        service_->reply("GET", "/api/hotel-commission", commissionStatus,
            QByteArray(commissionStatus == 200 ? R"({"commission":"10"})" : R"({"message":"x"})"));
        // Gives up the search that still hangs on its commission. The new one is started on the
        // holder and not through the page, which follows it because both share that holder.
        search_->resetvalue();
        search_->getbrinmoorsearch("2027-3-1", "2027-3-3");
        QTRY_COMPARE(page.currentContent(), static_cast<QWidget *>(page.table()));
        QVERIFY(page.footer()->isVisible());
        QCOMPARE(page.table()->tableModel()->rowCount(), 2);
        QCOMPARE(page.totalLabel()->text(), total);
        QCOMPARE(page.commissionLabel()->text(), commission);
    }
};

// Supplies main() with the application object the widgets need. The moc file has to be included
// below, because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestHomeSearch)
#include "tst_homesearch.moc"
