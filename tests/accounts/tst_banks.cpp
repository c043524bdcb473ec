// The bank and mobile-bank records, their decoders and BankProvider's eight requests.
#include "accounts/bankprovider.h"
#include "accounts/records/allbank.h"
#include "accounts/records/mobilebank.h"
#include "core/registry.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "ui/notifications.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using allbank::Allbank;
using mobilebank::AllMobileBank;
using namespace pagekit;

namespace {

// The token each test's Kit is built with; requestsOnTheWire() expects it back in the
// authorization header, after "Bearer ".
const QString banksToken = QStringLiteral("tok-banks-51c0");

// The names of a decoded list, "-" for an absent name.
template <class Entry> QStringList namesOf(const QList<Entry> &list)
{
    // An absent name still takes a slot, so the result has one entry per record, in list order,
    // and a nameless record shows up in a comparison instead of vanishing. The template only needs
    // an optional name member, which serves both record types.
    QStringList names;
    for (const Entry &e : list)
        names.append(e.name.value_or(QStringLiteral("-")));
    return names;
}

} // namespace

// Qt Test runs the private slots: init() builds a fresh Kit before every test function and data
// row, and cleanup() destroys it. The decoder tests work on byte strings alone; the others script
// answers on kit_->service, take BankProvider from the Registry, start a request and spin the
// event loop until its completion has run. Slots ending in _data only supply rows to the test of
// the same name.
class TestBanks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    void init() { kit_ = std::make_unique<Kit>(banksToken); }
    // Releasing the Kit here means the old one is gone before init() constructs the next; a plain
    // reassignment would build the new Kit while the old one still existed.
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();
    void toJsonWritesThreeKeysInOrder();

    void requestsOnTheWire_data();
    void requestsOnTheWire();
    void fetchFailureKeepsList_data();
    void fetchFailureKeepsList();
    void writesNeverChangeTheLists();
    void consoleRules();

private:
    std::unique_ptr<Kit> kit_;
};

void TestBanks::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("two banks") << QByteArray(R"([{"id":1,"hotel_id":2,"name":"City"},)"
                                             R"({"id":2,"hotel_id":2,"name":"BRAC"}])")
                               << true << QStringList {"City", "BRAC"};
    QTest::newRow("name null, name missing, other keys ignored")
        << QByteArray(R"([{"id":1,"name":null},{"id":2,"hotel_id":null,"branch":"x"}])") << true
        << QStringList {"-", "-"};
    // An empty array is a valid, empty list. That differs from an array whose only element is
    // unreadable, which the rows below expect to fail as a whole.
    QTest::newRow("empty array") << QByteArray("[]") << true << QStringList {};
    // One bank that cannot be read is left out; the others stay.
    QTest::newRow("id as text is left out")
        << QByteArray(R"([{"id":1,"name":"A"},{"id":"12","name":"B"}])") << true
        << QStringList {"A"};
    // 12.0 is numerically whole, yet it does not count as an id. As it is the only element,
    // nothing remains and no list comes back.
    QTest::newRow("id with a fraction") << QByteArray(R"([{"id":12.0,"name":"B"}])") << false
                                        << QStringList {};
    QTest::newRow("hotel_id with an exponent")
        << QByteArray(R"([{"id":1,"hotel_id":1e2,"name":"B"}])") << false << QStringList {};
    QTest::newRow("name as number") << QByteArray(R"([{"id":1,"name":5}])") << false
                                    << QStringList {};
    QTest::newRow("element not an object is left out")
        << QByteArray(R"([{"id":1,"name":"A"},3])") << true << QStringList {"A"};
    // The array must be the top-level value; a list wrapped in a "data" key is not looked for.
    QTest::newRow("object wrapper") << QByteArray(R"({"data":[{"id":1,"name":"A"}]})") << false
                                    << QStringList {};
    QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList {};
}

void TestBanks::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QStringList, names);

    // The two decoders follow one rule; each gives its own record type.
    QString error;
    const auto banks = allbank::allbankFromJson(body, &error);
    // Called without the error argument, so the error text is checked for the bank decoder only.
    const auto mobile = mobilebank::allMobileBankFromJson(body);
    QCOMPARE(banks.has_value(), decodes);
    QCOMPARE(mobile.has_value(), decodes);
    // The rows that fail stop here, since there is no list to dereference below.
    if (!decodes) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(namesOf(*banks), names);
    QCOMPARE(namesOf(*mobile), names);
}

void TestBanks::toJsonWritesThreeKeysInOrder()
{
    // The input has name before id and no hotel_id, so the expected text shows that the output
    // order is fixed by toJson() and that an absent value is written as null, not dropped.
    const auto banks = allbank::allbankFromJson(R"([{"name":"City","id":7}])");
    QVERIFY(banks);
    QCOMPARE(QString::fromStdString(banks->first().toJson().dump()),
        QStringLiteral(R"({"id":7,"hotel_id":null,"name":"City"})"));
    const AllMobileBank onlyName {std::nullopt, std::nullopt, QStringLiteral("bKash")};
    QCOMPARE(QString::fromStdString(onlyName.toJson().dump()),
        QStringLiteral(R"({"id":null,"hotel_id":null,"name":"bKash"})"));
}

void TestBanks::requestsOnTheWire_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("parts"); // "name=value"

    QTest::newRow("getallbank") << "getallbank" << QByteArray("GET") << "/api/banks"
                                << QStringList {};
    QTest::newRow("newbankadd") << "newbankadd" << QByteArray("POST") << "/api/banks"
                                << QStringList {"name=City Bank"};
    // The update's parts are listed in sending order, name before _method, because the test
    // compares the lists position by position.
    QTest::newRow("updatebank") << "updatebank" << QByteArray("POST") << "/api/banks/12"
                                << QStringList {"name=City Bank", "_method=put"};
    QTest::newRow("deletebank") << "deletebank" << QByteArray("DELETE") << "/api/banks/12"
                                << QStringList {};
    QTest::newRow("gelallmobilebank") << "gelallmobilebank" << QByteArray("GET")
                                      << "/api/mobile-banks" << QStringList {};
    QTest::newRow("addmobilebank") << "addmobilebank" << QByteArray("POST") << "/api/mobile-banks"
                                   << QStringList {"name=City Bank"};
    QTest::newRow("updatemobilebank") << "updatemobilebank" << QByteArray("POST")
                                      << "/api/mobile-banks/12"
                                      << QStringList {"name=City Bank", "_method=put"};
    // The ids in the paths repeat those hard-coded in requestsOnTheWire(): 3 for this delete, 12
    // for the other calls that take an id. Change both together.
    QTest::newRow("deletemobilebank") << "deletemobilebank" << QByteArray("DELETE")
                                      << "/api/mobile-banks/3" << QStringList {};
}

void TestBanks::requestsOnTheWire()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QStringList, parts);

    // The answer is scripted before the call is made. The two fetches cannot decode this object as
    // a list, which does not matter here, as the completion ignores its outcome.
    kit_->service->reply(method, path, 200, QByteArray(R"({"message":"Done"})"));
    auto *holder = Registry::instance().get<BankProvider>();
    QWidget page;
    const QString name = QStringLiteral("City Bank");
    bool completed = false;
    const crud::OutcomeCompletion done = [&completed](crud::Outcome) { completed = true; };
    // The last branch has no name check, so a misspelt operation in a row would send the mobile
    // delete.
    if (operation == "getallbank")
        holder->getallbank(done);
    else if (operation == "newbankadd")
        holder->newbankadd(name, &page, done);
    else if (operation == "updatebank")
        holder->updatebank(name, &page, 12, done);
    else if (operation == "deletebank")
        holder->deletebank(12, &page, done);
    else if (operation == "gelallmobilebank")
        holder->gelallmobilebank(done);
    else if (operation == "addmobilebank")
        holder->addmobilebank(name, &page, done);
    else if (operation == "updatemobilebank")
        holder->updatemobilebank(name, &page, 12, done);
    else
        holder->deletemobilebank(3, &page, done);
    QTRY_VERIFY(completed);

    // Exactly one request: a write that also reloaded its list before completing would fail here.
    QCOMPARE(kit_->service->requestCount(), 1);
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, method); // an update is a POST, never a PUT
    QCOMPARE(r.path, path);
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + banksToken.toUtf8());
    if (method == "POST") {
        // Exactly the two headers and the multipart body's own type with its boundary.
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        // Only the prefix is compared, leaving the boundary's own value open.
        QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    } else {
        QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
        QVERIFY(r.body.isEmpty());
    }
    // Rebuilds the "name=value" form of the rows from the parts in the order received; a GET or
    // DELETE must give an empty list.
    QStringList got;
    for (const MultipartPart &p : r.parts)
        got.append(QString::fromUtf8(p.name) + QLatin1Char('=') + p.text());
    QCOMPARE(got, parts);
}

void TestBanks::fetchFailureKeepsList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("notifies");
    // Held as an int, and the outcome received is cast the same way before comparing.
    QTest::addColumn<int>("outcome");

    QTest::newRow("status 500") << 500 << QByteArray(R"({"message":"Server Error"})") << false
                                << true << int(crud::Outcome::Refused);
    QTest::newRow("200, id as text") << 200 << QByteArray(R"([{"id":"12","name":"X"}])") << false
                                     << false << int(crud::Outcome::Unreadable);
    QTest::newRow("200, not JSON") << 200 << QByteArray("<html>") << false << false
                                   << int(crud::Outcome::Unreadable);
    // With drop set, the status and body of this row are never used.
    QTest::newRow("no reply") << 0 << QByteArray() << true << false << int(crud::Outcome::NoReply);
}

void TestBanks::fetchFailureKeepsList()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(bool, notifies);
    QFETCH(int, outcome);

    auto *holder = Registry::instance().get<BankProvider>();
    // The first load needs a good answer of its own, so that there is a list to keep; the failing
    // answer is scripted only after that load has completed.
    kit_->service->replyOnce("GET", "/api/banks", 200, R"([{"id":1,"name":"City"}])");
    bool loaded = false;
    holder->getallbank([&loaded](crud::Outcome) { loaded = true; });
    QTRY_VERIFY(loaded);

    if (drop)
        kit_->service->drop("GET", "/api/banks");
    else
        kit_->service->reply("GET", "/api/banks", status, body);
    // Created after the first load, so the spy counts only signals from the failing fetch. A
    // refusal is expected to signal once although the list stays the same; an unreadable or
    // missing reply does not signal at all.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    // Empty until the completion runs, which keeps "not finished yet" apart from every real
    // outcome.
    std::optional<crud::Outcome> got;
    holder->getallbank([&got](crud::Outcome o) { got = o; });
    QTRY_VERIFY(got);
    QCOMPARE(int(*got), outcome);
    QCOMPARE(changed.count(), notifies ? 1 : 0);
    QCOMPARE(namesOf(holder->banks()), QStringList {"City"});
    // A refusal's body goes to the debug console.
    if (status == 500)
        QTRY_VERIFY(consoleHas("Server Error"));
}

void TestBanks::writesNeverChangeTheLists()
{
    auto *holder = Registry::instance().get<BankProvider>();
    kit_->service->reply("GET", "/api/banks", 200, R"([{"id":1,"name":"City"}])");
    kit_->service->reply("GET", "/api/mobile-banks", 200, R"([{"id":3,"name":"bKash"}])");
    int loads = 0;
    holder->getallbank([&loads](crud::Outcome) { ++loads; });
    holder->gelallmobilebank([&loads](crud::Outcome) { ++loads; });
    // Both lists must be filled before the writes start, otherwise the comparisons at the end
    // would have nothing to protect.
    QTRY_COMPARE(loads, 2);

    kit_->service->reply("POST", "/api/banks", 200, R"({"message":"Bank Created"})");
    // Id 3 is the loaded bKash entry, so removing it locally after the delete would show up as an
    // empty mobile list, just as appending BRAC would lengthen the bank list.
    kit_->service->reply("DELETE", "/api/mobile-banks/3", 200, R"({"message":"Deleted"})");
    QWidget page;
    int writes = 0;
    holder->newbankadd("BRAC", &page, [&writes](crud::Outcome) { ++writes; });
    holder->deletemobilebank(3, &page, [&writes](crud::Outcome) { ++writes; });
    QTRY_COMPARE(writes, 2);
    QCOMPARE(namesOf(holder->banks()), QStringList {"City"});
    QCOMPARE(namesOf(holder->mobileBanks()), QStringList {"bKash"});
    // Four requests have completed but only two texts are expected, which fits one for each write
    // and none for the loads.
    QCOMPARE(Notifications::texts().size(), 2);
}

void TestBanks::consoleRules()
{
    // Only a rename of a bank writes anything before its reply: the name it sends. Of the
    // refused writes only a new mobile-money service writes the reply body.
    auto *holder = Registry::instance().get<BankProvider>();
    kit_->service->reply("POST", "/api/banks", 422, R"({"errors":"bank refused"})");
    kit_->service->reply("POST", "/api/mobile-banks", 422, R"({"errors":"mobile refused"})");
    // This rename never gets an answer, so its name on the console can only have been written
    // before a reply. For the same reason no completion is passed or awaited.
    kit_->service->hang("POST", "/api/banks/4");
    QWidget page;
    holder->updatebank("Renamed Bank", &page, 4);
    QTRY_VERIFY(consoleHas("Renamed Bank"));
    int writes = 0;
    holder->newbankadd("A", &page, [&writes](crud::Outcome) { ++writes; });
    holder->addmobilebank("B", &page, [&writes](crud::Outcome) { ++writes; });
    // Both refusals must have arrived before the next check; without this wait, the absence of
    // "bank refused" would prove nothing.
    QTRY_COMPARE(writes, 2);
    QVERIFY(!consoleHas("bank refused"));
    QTRY_VERIFY(consoleHas("mobile refused"));
    QStringList shown = Notifications::texts();
    // The two replies may finish in either order, so the texts are sorted before comparing. The
    // comparison also shows that the unanswered rename adds no notification.
    shown.sort();
    QCOMPARE(shown, (QStringList {"bank refused", "mobile refused"}));
}

// Supplies main() with the application object that the QWidget pages need. The .moc include
// follows because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestBanks)
#include "tst_banks.moc"
