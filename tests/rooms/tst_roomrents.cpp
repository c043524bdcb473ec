/*
 * Drives the two room rent holders, Allroomrent and NewRoomrentProvider, against a scripted test
 * service, and checks the JSON conversions beneath them directly. A test that uses the network
 * first scripts the replies, then starts an operation and lets the event loop run until its
 * completion arrives. The Op value ties this together: start() turns it into a holder call, while
 * listOf(), holderOf() and busyOf() find the list, notifier and flag to inspect afterwards.
 * Functions ending in _data supply the rows for the test of the same name, and a new Kit is built
 * for each row. The last two tests cover the update form, where one load sets off the next.
 */
#include "roomrentstestkit.h"

#include "rooms/allroomrent.h"
#include "rooms/allroomrents.h"
#include "rooms/newroomrentprovider.h"
#include "rooms/roomrenttype.h"
#include "rooms/singleroomrents.h"
#include "ui/crud.h"

using namespace roomstest;
using namespace rentstest;
using allroomrents::Allroomrents;
using singleroomrents::SingleRoomrents;

namespace {

// The operations of the two holders.
enum class Op {
    List, // Allroomrent::getallroomrents
    RoomsForUpdate, // Allroomrent::getallroomid
    RentById, // Allroomrent::getroomrentbyid(1)
    Update, // Allroomrent::updateroomrents(1, ...)
    Delete, // Allroomrent::roomrentdelete(1)
    NewRooms, // NewRoomrentProvider::getallroomid
    NewTypes, // NewRoomrentProvider::roomrenttype
    Create, // NewRoomrentProvider::newroomrents
};

// The dash keeps an absent value apart from an empty one: nullopt gives "-", while an empty string
// stays empty.
QString text(const std::optional<QString> &v)
{
    return v.value_or(QStringLiteral("-"));
}

// Zero prints as "0", so an id of 0 is not mistaken for an absent one.
QString text(const std::optional<qint64> &v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

// A template because Allroomrents and SingleRoomrents are separate types with the same five member
// names. One string per rent lets a single comparison cover all five fields and show them in the
// failure message: id 2, room 3, no type, rent 5200, number 201 gives "2|3|-|5200|201".
template <class Rent> QString summary(const Rent &r)
{
    return QStringList {text(r.id), text(r.roomId), text(r.type), text(r.rent), text(r.number)}
        .join(QLatin1Char('|'));
}

// Keeps the order, the duplicates and a place for a room without a number, so "101,102,201,-,102"
// stands for five rooms. An empty list gives an empty string.
QString roomNumbers(const QList<allrooms::Allrooms> &rooms)
{
    QStringList out;
    for (const allrooms::Allrooms &r : rooms)
        out.append(text(r.number));
    return out.join(QLatin1Char(','));
}

// "GET /api/rooms" per request, in order; a request repeated at once (the network layer resends
// a GET whose connection dropped) counts once.
QStringList requestOrder(const TestService &service)
{
    QStringList out;
    for (const RecordedRequest &r : service.requests()) {
        const QString line = QString::fromUtf8(r.method) + QLatin1Char(' ') + r.path;
        // Compares with the last line kept only, so A, A, B becomes A, B but A, B, A stays three
        // entries. A step that is repeated later in a chain therefore still shows up.
        if (out.isEmpty() || out.last() != line)
            out.append(line);
    }
    return out;
}

} // namespace

// Lets Op travel through the QVariant-based test table, which addColumn<Op> and QFETCH(Op, ...)
// rely on. The macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Op)

class TestRoomRents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, whereas init() and cleanup() surround every
    // data row. cleanup() also runs after a failed check, so a row that stops early still gives up
    // its Kit.
    void initTestCase() { setUpProgram(); }
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decodeRents_data();
    void decodeRents();
    void decodeSingleRent_data();
    void decodeSingleRent();
    void decodeRentTypes_data();
    void decodeRentTypes();
    void toJsonKeepsKeyOrder();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void listLoads_data();
    void listLoads();
    void sends_data();
    void sends();
    void updateFormChain_data();
    void updateFormChain();
    void loadedRentBelongsToItsId();

private:
    // Starts `op`; `result` receives the completion's value.
    void start(Op op, std::shared_ptr<std::optional<bool>> result,
        const std::optional<QString> &roomId = QStringLiteral("3"),
        const std::optional<QString> &type = QStringLiteral("Weekend"),
        const QString &rent = QStringLiteral("1500"));
    // Runs `op` to its completion; false when it did not complete.
    bool run(Op op, bool *ok = nullptr);
    // The list that `op` loads, as text.
    QString listOf(Op op) const;
    ChangeNotifier *holderOf(Op op) const;
    // The busy flag that `op` sets.
    bool busyOf(Op op) const;

    // Both holders are looked up again at each call, so no pointer is carried over from one row to
    // the next.
    Allroomrent *rents() const { return Registry::instance().get<Allroomrent>(); }
    NewRoomrentProvider *news() const { return Registry::instance().get<NewRoomrentProvider>(); }

    // Set only between init() and cleanup(); the tests reach the scripted service through it.
    std::unique_ptr<Kit> kit_;
};

// The rows pin down how errors in elements add up. An element with a wrongly typed field is
// dropped whole, and the list still decodes as long as another element is good. If the array has
// elements but none is usable, decoding fails, while an array that is empty from the start is a
// valid empty list.
void TestRoomRents::decodeRents_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QStringList>("rents"); // id|room_id|type|rent|number, "-" for absent

    QTest::newRow("two rents") << twoRents << true
                               << QStringList {"1|1|Regular|1500|101", "2|3|-|5200|201"};
    QTest::newRow("absent and null values")
        << QByteArray(R"([{"id":3},{"id":null,"room_id":null,"rent":null}])") << true
        << QStringList {"3|-|-|-|-", "-|-|-|-|-"};
    QTest::newRow("unknown keys are ignored")
        << QByteArray(R"([{"id":4,"hotel_id":1,"created_at":"2024-03-07T23:30:00Z"}])") << true
        << QStringList {"4|-|-|-|-"};
    QTest::newRow("empty array") << QByteArray("[]") << true << QStringList {};
    QTest::newRow("id as text") << QByteArray(R"([{"id":"1"}])") << false << QStringList {};
    // 3.0 is refused although its value is a whole number.
    QTest::newRow("room id as float")
        << QByteArray(R"([{"id":1,"room_id":3.0}])") << false << QStringList {};
    QTest::newRow("rent as number")
        << QByteArray(R"([{"id":1,"rent":1500}])") << false << QStringList {};
    QTest::newRow("number as number")
        << QByteArray(R"([{"id":1,"number":101}])") << false << QStringList {};
    // Element 2 disappears altogether; it is not kept with a blank type. Only id 1 remains.
    QTest::newRow("one bad element is left out")
        << QByteArray(R"([{"id":1},{"id":2,"type":7}])") << true << QStringList {"1|-|-|-|-"};
    QTest::newRow("element not an object") << QByteArray("[1]") << false << QStringList {};
    QTest::newRow("object, not array") << rent1 << false << QStringList {};
    QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList {};
    QTest::newRow("empty body") << QByteArray() << false << QStringList {};
}

void TestRoomRents::decodeRents()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QStringList, rents);

    QString error;
    const auto list = allroomrents::allroomrentsFromJson(body, &error);
    QCOMPARE(list.has_value(), decodes);
    // QCOMPARE leaves the function on a mismatch, so past this branch the list is known to hold a
    // value and can be dereferenced. A failed decode must also give a reason in the error text.
    if (!decodes) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QStringList got;
    for (const Allroomrents &r : *list)
        got.append(summary(r));
    QCOMPARE(got, rents);
}

// An empty expected text can stand for failure because a decoded rent never yields one: summary()
// puts four bars between its fields, so even "{}" becomes "-|-|-|-|-".
void TestRoomRents::decodeSingleRent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("rent"); // empty: does not decode

    QTest::newRow("whole rent") << rent1 << "1|3|Weekend|5200|201";
    QTest::newRow("empty object") << QByteArray("{}") << "-|-|-|-|-";
    QTest::newRow("type as number") << QByteArray(R"({"id":1,"type":2})") << "";
    QTest::newRow("id as text") << QByteArray(R"({"id":"1"})") << "";
    QTest::newRow("array, not object") << twoRents << "";
    QTest::newRow("not JSON") << QByteArray("Not Found") << "";
}

void TestRoomRents::decodeSingleRent()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, rent);

    QString error;
    const auto decoded = singleroomrents::singleRoomrentsFromJson(body, &error);
    QCOMPARE(decoded.has_value(), !rent.isEmpty());
    if (decoded)
        QCOMPARE(summary(*decoded), rent);
    else
        QVERIFY(!error.isEmpty());
}

// The two expectations differ on purpose: count covers every decoded type, names only those that
// have a name. threeTypes decodes to 3 types but offers 2 names. An empty name still counts as a
// name, so {"name":""} is offered and {} is not.
void TestRoomRents::decodeRentTypes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names"); // the drop-down's items

    QTest::newRow("a nameless type is not offered")
        << threeTypes << true << 3 << QStringList {"Regular", "Weekend"};
    QTest::newRow("empty name is offered")
        << QByteArray(R"([{"name":""},{}])") << true << 2 << QStringList {""};
    QTest::newRow("empty") << QByteArray("[]") << true << 0 << QStringList {};
    QTest::newRow("name as number")
        << QByteArray(R"([{"name":1}])") << false << 0 << QStringList {};
    QTest::newRow("bare names") << QByteArray(R"(["Regular"])") << false << 0 << QStringList {};
}

void TestRoomRents::decodeRentTypes()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(int, count);
    QFETCH(QStringList, names);

    const auto types = roomrenttype::roomRenttypeFromJson(body);
    QCOMPARE(types.has_value(), decodes);
    // In rows that do not decode, the count of 0 and the empty name list are only fillers and are
    // not compared.
    if (!types)
        return;
    QCOMPARE(types->size(), count);
    QCOMPARE(roomrenttype::typeNames(*types), names);
}

// Compares the JSON as text because comparing objects would not notice a changed key order. The
// second rent shows that absent values are written as null and their keys are not left out.
void TestRoomRents::toJsonKeepsKeyOrder()
{
    const Allroomrents listed {
        5, 2, QStringLiteral("Weekend"), QStringLiteral("1800"), QStringLiteral("102")};
    QCOMPARE(jsonText(listed.toJson()),
        QStringLiteral(R"({"id":5,"room_id":2,"type":"Weekend","rent":"1800","number":"102"})"));
    const SingleRoomrents single {
        6, std::nullopt, std::nullopt, QStringLiteral("900"), std::nullopt};
    QCOMPARE(jsonText(single.toJson()),
        QStringLiteral(R"({"id":6,"room_id":null,"type":null,"rent":"900","number":null})"));
    // What toJson writes reads back the same.
    QCOMPARE(Allroomrents::fromJson(listed.toJson()), listed);
    QCOMPARE(SingleRoomrents::fromJson(single.toJson()), single);
}

// The completion holds its own share of the result, so one that arrives after the caller has
// stopped waiting still writes to a live object. Operations on an existing rent use id 1, which
// the expected paths rely on.
void TestRoomRents::start(Op op, std::shared_ptr<std::optional<bool>> result,
    const std::optional<QString> &roomId, const std::optional<QString> &type, const QString &rent)
{
    const crud::Completion done = [result](bool ok) { *result = ok; };
    switch (op) {
    case Op::List:
        return rents()->getallroomrents(done);
    case Op::RoomsForUpdate:
        return rents()->getallroomid(done);
    case Op::RentById:
        return rents()->getroomrentbyid(1, done);
    case Op::Update:
        // The holder takes rent, type, room, while start() takes room, type, rent. Type and room
        // id are both optional strings, so swapping them would still compile; the exact bodies in
        // requestOnTheWire() would reveal it.
        return rents()->updateroomrents(1, rent, type, roomId, {}, done);
    case Op::Delete:
        return rents()->roomrentdelete(1, done);
    case Op::NewRooms:
        return news()->getallroomid(done);
    case Op::NewTypes:
        return news()->roomrenttype(done);
    case Op::Create:
        return news()->newroomrents(rent, type, roomId, {}, done);
    }
}

// The return value only says that the completion came within 10 seconds. Whether the operation
// succeeded is passed through ok, which is left untouched on a timeout, so callers check the
// return value first.
bool TestRoomRents::run(Op op, bool *ok)
{
    auto result = std::make_shared<std::optional<bool>>();
    start(op, result);
    // Waiting this way keeps the event loop running, without which no reply could be delivered.
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000))
        return false;
    if (ok)
        *ok = **result;
    return true;
}

// Two results are compared as text to see whether a load changed the list. Operations that load no
// list give an empty string, the same as an empty list would, which is why listLoads() insists on
// a non-empty text before it compares.
QString TestRoomRents::listOf(Op op) const
{
    switch (op) {
    case Op::List: {
        QStringList out;
        for (const Allroomrents &r : rents()->rents())
            out.append(summary(r));
        return out.join(QLatin1Char(' '));
    }
    case Op::RoomsForUpdate:
        return roomNumbers(rents()->rooms());
    case Op::NewRooms:
        return roomNumbers(news()->rooms());
    case Op::NewTypes:
        return news()->typeNames().join(QLatin1Char(','));
    default:
        return {};
    }
}

// A signal spy needs the object that emits changed(). The default covers the five operations that
// run on Allroomrent.
ChangeNotifier *TestRoomRents::holderOf(Op op) const
{
    switch (op) {
    case Op::NewRooms:
    case Op::NewTypes:
    case Op::Create:
        return news();
    default:
        return rents();
    }
}

// Some operations share a flag: both update form loads raise busy() on Allroomrent, and both new
// form loads raise busy() on NewRoomrentProvider. List and Delete have no flag here and report
// false, so a test that expects a flag to be up must leave them out, as sends() does for Delete.
bool TestRoomRents::busyOf(Op op) const
{
    switch (op) {
    case Op::RoomsForUpdate:
    case Op::RentById:
        return rents()->busy();
    case Op::Update:
        return rents()->updateBusy();
    case Op::NewRooms:
    case Op::NewTypes:
        return news()->busy();
    case Op::Create:
        return news()->createBusy();
    default:
        return false;
    }
}

void TestRoomRents::requestOnTheWire_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<std::optional<QString>>("roomId");
    QTest::addColumn<std::optional<QString>>("type");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body"); // empty: none

    // A table cell must have exactly its column's type, so the optionals are built beforehand; a
    // plain QString streamed into an optional column would be rejected when the test runs.
    const std::optional<QString> room = QStringLiteral("3");
    const std::optional<QString> weekend = QStringLiteral("Weekend");
    const std::optional<QString> none;
    QTest::newRow("rent list") << Op::List << none << none << QByteArray("GET") << "/api/room-rents"
                               << QByteArray();
    QTest::newRow("rooms of the update form")
        << Op::RoomsForUpdate << none << none << QByteArray("GET") << "/api/rooms" << QByteArray();
    QTest::newRow("one rent") << Op::RentById << none << none << QByteArray("GET")
                              << "/api/room-rents/1" << QByteArray();
    QTest::newRow("delete") << Op::Delete << none << none << QByteArray("DELETE")
                            << "/api/room-rents/1" << QByteArray();
    QTest::newRow("rooms of the new form")
        << Op::NewRooms << none << none << QByteArray("GET") << "/api/rooms" << QByteArray();
    QTest::newRow("rate types of the new form")
        << Op::NewTypes << none << none << QByteArray("GET") << "/api/rents/type" << QByteArray();
    // The body is compared byte for byte, so key order matters too. The room id goes out as the
    // text "3", and the rent of 1500 comes from the default argument of start().
    QTest::newRow("create, room and type")
        << Op::Create << room << weekend << QByteArray("POST") << "/api/room-rents"
        << QByteArray(R"({"room_id":"3","type":"Weekend","rent":"1500"})");
    QTest::newRow("create, no room, no type")
        << Op::Create << none << none << QByteArray("POST") << "/api/room-rents"
        << QByteArray(R"({"room_id":null,"type":null,"rent":"1500"})");
    // An update travels as a POST to the rent's own path, with "_method":"put" as the last key of
    // the body. That key and the path are what set it apart from a create.
    QTest::newRow("update, room and type")
        << Op::Update << room << weekend << QByteArray("POST") << "/api/room-rents/1"
        << QByteArray(R"({"room_id":"3","type":"Weekend","rent":"1500","_method":"put"})");
    QTest::newRow("update, no room, no type")
        << Op::Update << none << none << QByteArray("POST") << "/api/room-rents/1"
        << QByteArray(R"({"room_id":null,"type":null,"rent":"1500","_method":"put"})");
}

void TestRoomRents::requestOnTheWire()
{
    QFETCH(Op, op);
    QFETCH(std::optional<QString>, roomId);
    QFETCH(std::optional<QString>, type);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    auto result = std::make_shared<std::optional<bool>>();
    start(op, result, roomId, type);
    // Once this has passed, at least one matching request is recorded, so first() below has
    // something to return. Further ones are tolerated.
    QVERIFY(kit_->service->waitForRequests(method, path, 1));
    const RecordedRequest r = kit_->service->requests(method, path).first();
    // Every request names JSON as its content type, GET and DELETE too.
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(r.body, body);
    // No reply is scripted, so the value of the result is not checked. The wait lets the operation
    // finish before cleanup() takes the service away.
    QTRY_VERIFY(result->has_value());
}

// Crosses 4 loads with 6 outcomes, giving 24 rows. For each load the two bodies differ, so a
// successful second load can be told from one that left the old list in place.
void TestRoomRents::listLoads_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    const struct {
        const char *name;
        Op op;
        const char *path;
        QByteArray first;
        QByteArray second;
    } loads[] = {
        {"rent list", Op::List, "/api/room-rents", twoRents,
            R"([{"id":9,"room_id":2,"type":"Weekend","rent":"2000","number":"102"}])"},
        {"update form's rooms", Op::RoomsForUpdate, "/api/rooms", fiveRooms, threeRooms},
        {"new form's rooms", Op::NewRooms, "/api/rooms", fiveRooms, threeRooms},
        {"new form's rate types", Op::NewTypes, "/api/rents/type", threeTypes,
            R"([{"name":"Corporate"}])"},
    };
    const struct {
        const char *name;
        Outcome outcome;
    } outcomes[] = {
        {"200", Outcome::Ok},
        {"422", Outcome::ErrorsObject},
        {"500, not JSON", Outcome::NotJsonError},
        {"200, not JSON", Outcome::NotJson},
        {"200, undecodable", Outcome::Undecodable},
        {"no reply", Outcome::NoReply},
    };
    for (const auto &load : loads) {
        for (const auto &o : outcomes)
            QTest::addRow("%s, %s", load.name, o.name)
                << load.op << o.outcome << QString::fromLatin1(load.path) << load.first
                << load.second;
    }
}

void TestRoomRents::listLoads()
{
    QFETCH(Op, op);
    QFETCH(Outcome, outcome);
    QFETCH(QString, path);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);

    // The first load fills the list, so that a failing second load has something it could wrongly
    // clear.
    kit_->service->reply("GET", path, 200, first);
    QVERIFY(run(op));
    const QString before = listOf(op);
    QVERIFY(!before.isEmpty());

    script(*kit_->service, "GET", path, outcome, second);
    // The spy is created and the console emptied only after the first load; otherwise its
    // notification and output would be counted with those of the second.
    QSignalSpy notified(holderOf(op), &ChangeNotifier::changed);
    consoleLines().clear();
    bool ok = false;
    QVERIFY(run(op, &ok)); // completes whatever the outcome
    QCOMPARE(ok, outcome == Outcome::Ok);
    QVERIFY(!busyOf(op));
    if (outcome == Outcome::Ok)
        QVERIFY(listOf(op) != before);
    else
        QCOMPARE(listOf(op), before);

    // The rent list tells nobody about a reply it could not use; the other loads always notify.
    const bool unread = outcome == Outcome::NotJson || outcome == Outcome::Undecodable
        || outcome == Outcome::NoReply;
    // The conditional binds last: 0 applies only if the operation is List and the reply was
    // unread. List without a reply expects 0, List with a 422 expects 1, and the new form's rooms
    // without a reply expect 1. A 500 that is not JSON is not unread: it counts as a refusal, and
    // its body is looked for in the console.
    QCOMPARE(notified.size(), op == Op::List && unread ? 0 : 1);
    // A failure's reason, or the body of a refusal, reaches the debug console.
    if (unread)
        QTRY_VERIFY(consoleHas("GET " + path + " failed"));
    else if (outcome != Outcome::Ok)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(outcomeBody(outcome, second))));
    // The bearer token goes out with the requests but must not turn up in the debug output.
    QVERIFY(!consoleHas(token));
    QVERIFY(Notifications::history().isEmpty());
}

// For sends the status decides and the body does not: a 200 that is not JSON counts as success
// here, while the same reply makes a list load fail. 3 operations with 6 outcomes give 18 rows.
void TestRoomRents::sends_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("result");

    const struct {
        const char *name;
        Op op;
    } sends[] = {{"create", Op::Create}, {"update", Op::Update}, {"delete", Op::Delete}};
    const struct {
        const char *name;
        Outcome outcome;
        bool result;
    } outcomes[] = {
        {"200", Outcome::Ok, true},
        {"422 errors object", Outcome::ErrorsObject, false},
        {"422 errors text", Outcome::ErrorsText, false},
        {"200, not JSON", Outcome::NotJson, true},
        {"500, not JSON", Outcome::NotJsonError, false},
        {"no reply", Outcome::NoReply, false},
    };
    for (const auto &s : sends) {
        for (const auto &o : outcomes)
            QTest::addRow("%s, %s", s.name, o.name) << s.op << o.outcome << o.result;
    }
}

void TestRoomRents::sends()
{
    QFETCH(Op, op);
    QFETCH(Outcome, outcome);
    QFETCH(bool, result);

    const QByteArray method = op == Op::Delete ? "DELETE" : "POST";
    const QString path = op == Op::Create ? "/api/room-rents" : "/api/room-rents/1";
    script(*kit_->service, method, path, outcome, QByteArray(R"({"message":"Room Rent Saved"})"));
    QSignalSpy notified(holderOf(op), &ChangeNotifier::changed);

    auto done = std::make_shared<std::optional<bool>>();
    start(op, done);
    // Checked straight after start(), before the event loop runs again, so the flag has to go up
    // within the call itself. A form can then block a second submit at once.
    if (op != Op::Delete)
        QVERIFY(busyOf(op)); // up while the request runs
    QTRY_VERIFY(done->has_value());
    QCOMPARE(**done, result);
    QVERIFY(!busyOf(op));
    // One notification is expected per send, whether it succeeded or not.
    QCOMPARE(notified.size(), 1);
    // The reply, whatever it says, goes to the debug console; nothing is shown but that a delete
    // was refused and, without a reply, that the outcome is not known.
    if (outcome == Outcome::NoReply)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(method) + ' ' + path + " failed"));
    else
        QTRY_VERIFY(consoleHas(QString::fromUtf8(
            outcomeBody(outcome, QByteArray(R"({"message":"Room Rent Saved"})")))));
    QCOMPARE(notificationTexts(), toldOf(outcome, op == Op::Delete));
    // When a reply came, the send must have gone out exactly once, since a repeated create could
    // store a second rent. Without a reply the number of requests is left open.
    if (outcome != Outcome::NoReply)
        QCOMPARE(kit_->service->requests(method, path).size(), 1);
}

// Each step is requested only after the one before it has succeeded, so the expected requests end
// with the failing step: if the rate types fail, the rooms are not asked for. One good row and 4
// outcomes for each of 3 steps make 13 rows.
void TestRoomRents::updateFormChain_data()
{
    QTest::addColumn<QString>("failing"); // the path of the step that fails; empty: none
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("requests");

    const QString rent = "GET /api/room-rents/1";
    const QString types = "GET /api/rents/type";
    const QString rooms = "GET /api/rooms";
    QTest::newRow("all arrive") << QString() << Outcome::Ok << QStringList {rent, types, rooms};
    const struct {
        const char *name;
        Outcome outcome;
    } outcomes[] = {
        {"status 422", Outcome::ErrorsText},
        {"not JSON", Outcome::NotJsonError},
        {"undecodable", Outcome::Undecodable},
        {"no reply", Outcome::NoReply},
    };
    for (const auto &o : outcomes) {
        QTest::addRow("rent fails, %s", o.name)
            << "/api/room-rents/1" << o.outcome << QStringList {rent};
        QTest::addRow("rate types fail, %s", o.name)
            << "/api/rents/type" << o.outcome << QStringList {rent, types};
        QTest::addRow("rooms fail, %s", o.name)
            << "/api/rooms" << o.outcome << QStringList {rent, types, rooms};
    }
}

// Loads older types and rooms first, then opens rent 1 with one step failing or none, and checks
// which parts were replaced.
void TestRoomRents::updateFormChain()
{
    QFETCH(QString, failing);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, requests);

    // What an earlier visit loaded: a failed step keeps it.
    kit_->service->reply("GET", "/api/rents/type", 200, QByteArray(R"([{"name":"Old"}])"));
    kit_->service->reply("GET", "/api/rooms", 200, threeRooms);
    auto typesDone = std::make_shared<std::optional<bool>>();
    rents()->roomrenttype([typesDone](bool ok) { *typesDone = ok; });
    QTRY_VERIFY(typesDone->has_value());
    QTRY_VERIFY(!rents()->busy()); // the rooms follow the types
    QCOMPARE(rents()->typeNames(), QStringList {"Old"});
    // Without this, the two requests of the earlier visit would stand at the head of the order
    // compared below.
    kit_->service->reset();

    kit_->service->reply("GET", "/api/room-rents/1", 200, rent1);
    kit_->service->reply("GET", "/api/rents/type", 200, threeTypes);
    // The rooms answer late, so the flag can be seen up between the steps.
    ReplyOptions late;
    late.delayMs = 300;
    kit_->service->reply("GET", "/api/rooms", 200, fiveRooms, late);
    // Scripted after the good replies, so that it takes over the path of the failing step.
    if (!failing.isEmpty())
        script(*kit_->service, "GET", failing, outcome, QByteArray("[]"));

    bool ok = false;
    QVERIFY(run(Op::RentById, &ok));
    // The completion reports on the rent alone: it is true even if the types or the rooms fail
    // afterwards.
    QCOMPARE(ok, failing != "/api/room-rents/1");
    if (requests.size() == 3) {
        QVERIFY(kit_->service->waitForRequests("GET", "/api/rooms", 1));
        QVERIFY(rents()->busy()); // still up until the rooms have arrived
    }
    QTRY_VERIFY(!rents()->busy());
    // Gives events still pending a turn before the recorded requests are read.
    QTest::qWait(0);
    QCOMPARE(requestOrder(*kit_->service), requests);

    // The types were replaced if nothing failed or if only the last step, the rooms, did. In the
    // other rows "Old" from the earlier visit must remain.
    const bool typesArrived = failing.isEmpty() || failing == "/api/rooms";
    const QStringList names
        = typesArrived ? QStringList {"Regular", "Weekend"} : QStringList {"Old"};
    QCOMPARE(rents()->typeNames(), names);
    // The rooms come last, so any failure in the chain leaves the earlier "301,302,303" in place.
    QCOMPARE(
        roomNumbers(rents()->rooms()), failing.isEmpty() ? "101,102,201,-,102" : "301,302,303");
    QCOMPARE(rents()->rentFor(1) != nullptr, failing != "/api/room-rents/1");
}

void TestRoomRents::loadedRentBelongsToItsId()
{
    kit_->service->reply("GET", "/api/room-rents/1", 200, rent1);
    kit_->service->reply("GET", "/api/rents/type", 200, threeTypes);
    kit_->service->reply("GET", "/api/rooms", 200, fiveRooms);
    kit_->service->reply("GET", "/api/room-rents/2", 404, QByteArray(R"({"message":"Not Found"})"));

    QVERIFY(run(Op::RentById));
    // The completion of rent 1 can come while its types and rooms are still loading; waiting here
    // keeps that chain from mixing with the load of rent 2.
    QTRY_VERIFY(!rents()->busy());
    QVERIFY(rents()->rentFor(1));
    QVERIFY(!rents()->rentFor(2));
    QCOMPARE(summary(*rents()->rentFor(1)), "1|3|Weekend|5200|201");
    auto done = std::make_shared<std::optional<bool>>();
    // Called directly because start() is tied to id 1.
    rents()->getroomrentbyid(2, [done](bool ok) { *done = ok; });
    QTRY_VERIFY(done->has_value());
    QVERIFY(!**done);
    // Checked without waiting: a refused rent ends the chain, so the flag must already be down
    // once the completion has been seen.
    QVERIFY(!rents()->busy());

    // Rent 2, asked last, did not come: nothing is held. Rent 1 is never offered as rent 2, nor
    // kept for a later visit of rent 1, whose own load then decides.
    QVERIFY(!rents()->rentFor(2));
    QVERIFY(!rents()->rentFor(1));
}

// Supplies main() and the application object whose event loop the waits depend on. The class with
// Q_OBJECT is declared in this source file and not in a header, so its generated moc code has to
// be included at the end.
QTEST_MAIN(TestRoomRents)
#include "tst_roomrents.moc"
