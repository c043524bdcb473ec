/*
 * Checks the room-facility records and their state holder against a scripted local service. The
 * decoding tests feed bodies straight to the FromJson functions and compare what toJson() writes
 * back; the others script an answer, start an operation on the holder and wait for its completion
 * or its changed signal. They then compare the recorded request, the state held, the busy flags,
 * the notifications and the console. The answers have to be scripted before the operation starts,
 * and the Kit that carries them is made anew for each data row. Loading one record is a chain of
 * two requests, the record first and the look-up after it, so it has tests of its own.
 */
#include "roomstestkit.h"

#include "rooms/allrommfacility.h"
#include "rooms/customroomfacility.h"
#include "rooms/editroomfacility.h"
#include "rooms/getroomandfacility.h"
#include "rooms/roomfacilityprovider.h"
#include "ui/crud.h"

using namespace roomstest;
using customroomfacility::Customroomfacility;

namespace {

// The second row has a null charge and no facility key at all; both have to decode to an absent
// value. Its two rows also tell this list apart from the single row listLoad() loads first.
const QByteArray listBody = R"([{"id":1,"charge":"Yes","facility":"Wi-Fi","number":"101"},)"
                            R"({"id":2,"charge":null,"number":"102"}])";
// Compact, with its keys complete and in the order toJson() writes them, because the round trip is
// compared byte by byte.
const QByteArray lookupBody = R"({"facility":[{"id":1,"name":"Wi-Fi"},{"id":2,"name":"Mini Bar"}],)"
                              R"("rooms":[{"id":1,"number":"101"},{"id":2,"number":"102"}]})";
// The record's id 8 is the one the tests load, and its facility_id of 1 is checked again after the
// chain. The text has to stay compact for the byte comparison in toJsonKeepsKeyOrder().
const QByteArray editBody
    = R"({"roomFacility":{"id":8,"hotel_id":1,"room_id":2,"facility_id":1,"charge":"No"},)"
      R"("facility":[{"id":1,"name":"Wi-Fi"}],"rooms":[{"id":2,"number":"102"}]})";

RoomFacilityprovider *holder()
{
    return Registry::instance().get<RoomFacilityprovider>();
}

// Accept and Authorization, and no content type unless a multipart body brings its own.
void checkHeaders(const RecordedRequest &r, bool multipart)
{
    // A failing check returns from this helper alone: the test is marked as failed, but its caller
    // goes on.
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    if (multipart)
        QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    else
        QVERIFY(!r.hasHeader("content-type"));
}

// How a load is answered in the failure tables.
enum class Answer { Ok, Status500, NotDecodable, NoReply };

void script(TestService &service, const QString &path, Answer answer, const QByteArray &okBody)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when Answer grows.
    switch (answer) {
    case Answer::Ok:
        service.reply("GET", path, 200, okBody);
        break;
    case Answer::Status500:
        service.reply("GET", path, 500, QByteArray(R"({"message":"Server Error"})"));
        break;
    case Answer::NotDecodable:
        // Valid JSON with status 200, but wrong for each of the three loads: the list needs an
        // array, the look-up needs "rooms" as well and the record needs "roomFacility".
        service.reply("GET", path, 200, QByteArray(R"({"facility":"none"})"));
        break;
    case Answer::NoReply:
        service.drop("GET", path);
        break;
    }
}

} // namespace

// Lets the test tables store an Answer and QFETCH read it back. It specializes a Qt template, so
// it has to stand outside the unnamed namespace and after the enum.
Q_DECLARE_METATYPE(Answer)

class TestRoomFacilities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Runs before each data row, so requests and answers of one row do not reach the next.
    // roomFacilityChain() depends on this when it expects no look-up after a failure.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decodeList_data();
    void decodeList();
    void decodeLookups_data();
    void decodeLookups();
    void toJsonKeepsKeyOrder();

    void listLoad_data();
    void listLoad();
    void lookupLoad_data();
    void lookupLoad();
    void roomFacilityChain_data();
    void roomFacilityChain();
    void lookupKeepsBusyUntilItArrives();

    void createFields_data();
    void createFields();
    void updateFields();
    void operationReplies_data();
    void operationReplies();
    void deleteWithoutReply_data();
    void deleteWithoutReply();

private:
    // Not yet made when a _data function runs, so the tables cannot use it.
    std::unique_ptr<Kit> kit_;
};

void TestRoomFacilities::decodeList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    // Not compared when the body is refused, so those rows pass an empty list.
    QTest::addColumn<QStringList>("rows"); // number/facility/charge, "-" for absent

    // "102/-/-" stands for room 102 with the null charge and the absent facility; the two gaps
    // look the same once decoded.
    QTest::newRow("two rows, one with gaps")
        << listBody << true << QStringList {"101/Wi-Fi/Yes", "102/-/-"};
    QTest::newRow("empty") << QByteArray("[]") << true << QStringList {};
    QTest::newRow("id as text") << QByteArray(R"([{"id":"1"}])") << false << QStringList {};
    // 1.0 is refused although its value is whole: the id has to be written as an integer.
    QTest::newRow("id as float") << QByteArray(R"([{"id":1.0}])") << false << QStringList {};
    QTest::newRow("number as integer")
        << QByteArray(R"([{"id":1,"number":101}])") << false << QStringList {};
    QTest::newRow("charge as bool")
        << QByteArray(R"([{"charge":true}])") << false << QStringList {};
    QTest::newRow("object, not array") << QByteArray(R"({"id":1})") << false << QStringList {};
    QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList {};
}

void TestRoomFacilities::decodeList()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QStringList, rows);

    QString error;
    const auto list = allroomfacility::allrommfacilityFromJson(body, &error);
    QCOMPARE(list.has_value(), decodes);
    if (!decodes) {
        // A refusal has to come with a reason; the early return also keeps the empty optional from
        // being dereferenced below.
        QVERIFY(!error.isEmpty());
        return;
    }
    QStringList got;
    // Flattens each row to one text, so a mismatch shows the whole row, and an absent value
    // becomes visible as "-".
    for (const auto &r : *list)
        got.append(
            r.number.value_or("-") + '/' + r.facility.value_or("-") + '/' + r.charge.value_or("-"));
    QCOMPARE(got, rows);
}

void TestRoomFacilities::decodeLookups_data()
{
    QTest::addColumn<bool>("edit"); // EditRoomFacility, else Getroomandfacility
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("lookup") << false << lookupBody << true;
    QTest::newRow("lookup, empty arrays")
        << false << QByteArray(R"({"facility":[],"rooms":[]})") << true;
    // Gaps inside the entries are accepted, a null id and even an empty room; what must be there
    // is the two arrays around them.
    QTest::newRow("lookup, entries with gaps")
        << false << QByteArray(R"({"facility":[{"id":null}],"rooms":[{}]})") << true;
    QTest::newRow("lookup without facility") << false << QByteArray(R"({"rooms":[]})") << false;
    QTest::newRow("lookup without rooms") << false << QByteArray(R"({"facility":[]})") << false;
    // A null is no substitute for the array: it is refused like a missing key.
    QTest::newRow("lookup, rooms null")
        << false << QByteArray(R"({"facility":[],"rooms":null})") << false;
    QTest::newRow("lookup, room id as text")
        << false << QByteArray(R"({"facility":[],"rooms":[{"id":"2"}]})") << false;
    QTest::newRow("lookup, facility name as number")
        << false << QByteArray(R"({"facility":[{"name":7}],"rooms":[]})") << false;
    QTest::newRow("lookup is an array") << false << QByteArray("[]") << false;

    QTest::newRow("edit") << true << editBody << true;
    // From here on one of the three parts is missing or has the wrong type in each row, while the
    // lists that are present are empty.
    QTest::newRow("edit without roomFacility")
        << true << QByteArray(R"({"facility":[],"rooms":[]})") << false;
    QTest::newRow("edit, roomFacility is an array")
        << true << QByteArray(R"({"roomFacility":[],"facility":[],"rooms":[]})") << false;
    QTest::newRow("edit without facility")
        << true << QByteArray(R"({"roomFacility":{},"rooms":[]})") << false;
    QTest::newRow("edit without rooms")
        << true << QByteArray(R"({"roomFacility":{},"facility":[]})") << false;
    QTest::newRow("edit, facility_id as float")
        << true << QByteArray(R"({"roomFacility":{"facility_id":1.5},"facility":[],"rooms":[]})")
        << false;
    QTest::newRow("edit, not JSON") << true << QByteArray("oops") << false;
}

void TestRoomFacilities::decodeLookups()
{
    QFETCH(bool, edit);
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);

    QString error;
    // The two decoders return different types, so each result is reduced to has_value() to give
    // the conditional one type.
    const bool got = edit
        ? editroomfacility::editRoomFacilityFromJson(body, &error).has_value()
        : gelroomandfacility::getroomandfacilityFromJson(body, &error).has_value();
    QCOMPARE(got, decodes);
    // The error has to be empty on success and filled on refusal, for both decoders.
    QCOMPARE(error.isEmpty(), decodes);
}

void TestRoomFacilities::toJsonKeepsKeyOrder()
{
    const allroomfacility::Allrommfacility row {3, std::nullopt, "Mini Bar", "201"};
    QCOMPARE(jsonText(row.toJson()),
        QStringLiteral(R"({"id":3,"charge":null,"facility":"Mini Bar","number":"201"})"));

    const auto lookup = gelroomandfacility::getroomandfacilityFromJson(lookupBody);
    QVERIFY(lookup);
    // Compared with the raw text, so a change of key order, a dropped key or added white space
    // would show.
    QCOMPARE(jsonBytes(lookup->toJson()), lookupBody);

    const auto edit = editroomfacility::editRoomFacilityFromJson(editBody);
    QVERIFY(edit);
    QCOMPARE(jsonBytes(edit->toJson()), editBody);
    // Starts from a default-constructed record with one field set: the unset fields must appear as
    // null and the empty lists as [], with no key left out.
    editroomfacility::EditRoomFacility sparse;
    sparse.roomFacility.charge = "Yes";
    QCOMPARE(jsonText(sparse.toJson()),
        QStringLiteral(R"({"roomFacility":{"id":null,"hotel_id":null,"room_id":null,)"
                       R"("facility_id":null,"charge":"Yes"},"facility":[],"rooms":[]})"));
}

void TestRoomFacilities::listLoad_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("200") << Answer::Ok;
    QTest::newRow("500") << Answer::Status500;
    QTest::newRow("200, not decodable") << Answer::NotDecodable;
    QTest::newRow("no reply") << Answer::NoReply;
}

void TestRoomFacilities::listLoad()
{
    QFETCH(Answer, answer);

    // A first list that a failure must keep.
    kit_->service->reply("GET", "/api/room-facilities", 200,
        QByteArray(R"([{"id":9,"charge":"No","facility":"Breakfast","number":"202"}])"));
    // The first load is started without a completion, which the holder allows, so the test waits
    // for the signal instead.
    QSignalSpy first(holder(), &ChangeNotifier::changed);
    holder()->getallroomfacility();
    QTRY_COMPARE(first.size(), 1);
    QCOMPARE(holder()->roomfacilities().size(), 1);

    // Takes over from the answer above for the second load of the same path.
    script(*kit_->service, "/api/room-facilities", answer, listBody);
    // A new spy, so the signal of the first load is not counted again.
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    std::optional<bool> result;
    holder()->getallroomfacility([&result](bool ok) { result = ok; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, answer == Answer::Ok);
    QCOMPARE(changed.size(), 1);
    // Two rows are the new list, one row is the first list, kept through the failure.
    QCOMPARE(holder()->roomfacilities().size(), answer == Answer::Ok ? 2 : 1);
    // The console text is waited for, since it need not be there yet when the completion runs.
    if (answer == Answer::Status500)
        QTRY_VERIFY(consoleHas("Server Error"));
    if (answer == Answer::NotDecodable)
        QTRY_VERIFY(consoleHas("GET /api/room-facilities failed"));

    // Covers both loads, the first and the scripted one.
    for (const RecordedRequest &r : kit_->service->requests("GET", "/api/room-facilities"))
        checkHeaders(r, false);
    QVERIFY(Notifications::history().isEmpty());
}

void TestRoomFacilities::lookupLoad_data()
{
    // The columns and rows are added to the test now being set up, so both load tests run through
    // the same four answers.
    listLoad_data();
}

void TestRoomFacilities::lookupLoad()
{
    QFETCH(Answer, answer);

    // One facility against the two of lookupBody, so the size tells which look-up is held.
    kit_->service->reply("GET", "/api/room-facility-info", 200,
        QByteArray(R"({"facility":[{"id":4,"name":"Breakfast"}],"rooms":[]})"));
    bool done = false;
    holder()->roomandfacility([&done](bool) { done = true; });
    QTRY_VERIFY(done);
    // A copy, taken before the second load, to compare with after a failure.
    const auto previous = holder()->lookup();
    QVERIFY(previous);

    script(*kit_->service, "/api/room-facility-info", answer, lookupBody);
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    // Has to be cleared, or the wait after the second load would end at once on the first one's
    // result.
    done = false;
    holder()->roomandfacility([&done](bool) { done = true; });
    // Checked before the event loop runs again, so the flag has to be raised by the call itself.
    QVERIFY(holder()->busy());
    QTRY_VERIFY(done);
    QTRY_VERIFY(!holder()->busy());
    QCOMPARE(changed.size(), 1);
    if (answer == Answer::Ok)
        QCOMPARE(holder()->lookup()->facility.size(), 2);
    else
        QCOMPARE(holder()->lookup(), previous);
    for (const RecordedRequest &r : kit_->service->requests("GET", "/api/room-facility-info"))
        checkHeaders(r, false);
}

void TestRoomFacilities::roomFacilityChain_data()
{
    QTest::addColumn<Answer>("record");
    QTest::addColumn<Answer>("lookup");
    QTest::addColumn<bool>("result");

    QTest::newRow("both arrive") << Answer::Ok << Answer::Ok << true;
    // The look-up answer is Ok in the rows where the record fails, so a false result there cannot
    // come from the look-up.
    QTest::newRow("record 500") << Answer::Status500 << Answer::Ok << false;
    QTest::newRow("record not decodable") << Answer::NotDecodable << Answer::Ok << false;
    QTest::newRow("record, no reply") << Answer::NoReply << Answer::Ok << false;
    QTest::newRow("lookup 500") << Answer::Ok << Answer::Status500 << false;
    QTest::newRow("lookup, no reply") << Answer::Ok << Answer::NoReply << false;
}

void TestRoomFacilities::roomFacilityChain()
{
    QFETCH(Answer, record);
    QFETCH(Answer, lookup);
    QFETCH(bool, result);

    // Both answers are scripted up front, because the holder sends the second request on its own
    // once the record is in.
    script(*kit_->service, "/api/room-facilities/8", record, editBody);
    script(*kit_->service, "/api/room-facility-info", lookup, lookupBody);
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    std::optional<bool> outcome;
    holder()->geteditroomfacility(8, [&outcome](bool ok) { outcome = ok; });
    QVERIFY(holder()->busy());
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, result);
    // Whatever failed, the flag is down and the listeners heard of it.
    QTRY_VERIFY(!holder()->busy());
    // At least one, not exactly one: the record is announced on its own before the look-up has
    // arrived, so a full chain may signal more than once.
    QTRY_VERIFY(changed.size() >= 1);

    const bool recordArrived = record == Answer::Ok;
    QCOMPARE(holder()->roomFacilityFor(8) != nullptr, recordArrived);
    // The record is handed out under its own id alone; another id gets null even while record 8 is
    // held.
    QVERIFY(!holder()->roomFacilityFor(9));
    // The lookup is asked for only after the record has arrived.
    QCOMPARE(kit_->service->requests("GET", "/api/room-facility-info").isEmpty(), !recordArrived);
    // The holder starts the row without a look-up, so after a failed one there is still none. The
    // record stays available all the same, as the check above expects, even though the outcome is
    // false.
    QCOMPARE(holder()->lookup().has_value(), recordArrived && lookup == Answer::Ok);
    if (recordArrived)
        QCOMPARE(holder()->roomFacilityFor(8)->roomFacility.facilityId, std::optional<qint64>(1));
    // first() needs at least one recorded request, which the completed load guarantees.
    checkHeaders(kit_->service->requests("GET", "/api/room-facilities/8").first(), false);
}

void TestRoomFacilities::lookupKeepsBusyUntilItArrives()
{
    kit_->service->reply("GET", "/api/room-facilities/8", 200, editBody);
    // The request is accepted but gets no answer, which holds the chain between its two steps for
    // as long as the test looks at it.
    kit_->service->hang("GET", "/api/room-facility-info");
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    holder()->geteditroomfacility(8);
    // Proves that the second step has begun; otherwise the raised flag could still belong to the
    // record's own load.
    QVERIFY(kit_->service->waitForRequests("GET", "/api/room-facility-info", 1));
    // The record is in and the listeners were told, but the flag stays up for the lookup.
    QTRY_VERIFY(holder()->roomFacilityFor(8));
    QTRY_COMPARE(changed.size(), 1);
    // The test ends with the look-up still open, and cleanup() takes the Kit down in that state.
    QVERIFY(holder()->busy());
}

void TestRoomFacilities::createFields_data()
{
    QTest::addColumn<QList<Customroomfacility>>("choices");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QStringList>("fields"); // name=value in order

    // The index is the position in the list, not the facility's id: {4, "Yes"} comes first and
    // gives facility_id[0]=4 and charge[0]=Yes, {1, "No"} gives the pair with index 1.
    QTest::newRow("two choices") << QList<Customroomfacility> {{4, "Yes"}, {1, "No"}} << "3"
                                 << QStringList {"room_id=3", "facility_id[0]=4", "charge[0]=Yes",
                                        "facility_id[1]=1", "charge[1]=No"};
    QTest::newRow("no choice") << QList<Customroomfacility> {} << "3" << QStringList {"room_id=3"};
    // An empty room id is sent as an empty field rather than left out.
    QTest::newRow("no room") << QList<Customroomfacility> {{2, "No"}} << ""
                             << QStringList {"room_id=", "facility_id[0]=2", "charge[0]=No"};
}

void TestRoomFacilities::createFields()
{
    QFETCH(QList<Customroomfacility>, choices);
    QFETCH(QString, roomId);
    QFETCH(QStringList, fields);

    kit_->service->reply(
        "POST", "/api/room-facilities", 200, QByteArray(R"({"message":"Created"})"));
    bool done = false;
    holder()->newroomfacility(nullptr, choices, roomId, [&done](bool) { done = true; });
    QTRY_VERIFY(done);

    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, "/api/room-facilities");
    checkHeaders(r, true);
    QCOMPARE(sentFields(r), fields);
    // Counts the parts of the body independently of sentFields(), so a part beyond the expected
    // fields would be noticed.
    QCOMPARE(partLayout(r).size(), fields.size()); // no file parts
}

void TestRoomFacilities::updateFields()
{
    kit_->service->reply(
        "POST", "/api/room-facilities/8", 200, QByteArray(R"({"message":"Updated"})"));
    bool done = false;
    // Several arguments are plain texts that are easy to swap: the charge comes first, then the
    // context, facility "4", record 8 and room "2". The record's id goes into the path, not into
    // the fields.
    holder()->updateroomfacility("No", nullptr, "4", 8, "2", [&done](bool) { done = true; });
    QTRY_VERIFY(done);

    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, "/api/room-facilities/8");
    checkHeaders(r, true);
    // The order is part of the check, with _method=put last to mark the POST as an update.
    QCOMPARE(sentFields(r), (QStringList {"room_id=2", "facility_id=4", "charge=No", "_method=put"}));
}

void TestRoomFacilities::operationReplies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("notifies");
    // Kept apart from "notifies" because a delete whose success cannot be read completes without a
    // changed signal.
    QTest::addColumn<bool>("completes");

    // Carries both keys, so the row shows that a success takes its text from "message" and ignores
    // "errors".
    const QByteArray message = R"({"message":"Done","errors":"unused"})";
    const QByteArray errorsObject
        = R"({"message":"The given data was invalid.","errors":{"room_id":["required"]}})";
    const QByteArray errorsText = R"({"message":"The given data was invalid.","errors":"No room"})";
    // Six replies for each operation, 18 rows in all. Create and update notify and complete
    // whatever the reply; a delete does so depending on what the reply reveals.
    for (const QString op : {"create", "update", "delete"}) {
        const bool isDelete = op == "delete";
        const QByteArray name = op.toUtf8();
        // A success that cannot be read: whether it was carried out is not known.
        const QStringList unknown {"floating: "
            + crud::unreadableReplyText(isDelete ? crud::Act::Delete : crud::Act::Save)};
        QTest::newRow(name + ", 200")
            << op << 200 << message << QStringList {"floating: Done"} << true << true;
        // A refusal that gives its reason as a text also completes and notifies, for a delete too.
        QTest::newRow(name + ", 422 errors text")
            << op << 422 << errorsText << QStringList {"floating: No room"} << true << true;
        // An entry that is not a text is not shown: the refusal is told by its status; a delete
        // then also stays where it is.
        QTest::newRow(name + ", 422 errors object")
            << op << 422 << errorsObject << QStringList {"floating: " + crud::refusedText(422)}
            << !isDelete << !isDelete;
        // Whether it was carried out is not known: it completes, delete and all, so that the
        // page follows it with what follows a success (a delete's list is checked).
        QTest::newRow(name + ", 200 without message")
            << op << 200 << QByteArray("{}") << unknown << !isDelete << true;
        QTest::newRow(name + ", not JSON")
            << op << 200 << QByteArray("<html>") << unknown << !isDelete << true;
        QTest::newRow(name + ", 500 not JSON")
            << op << 500 << QByteArray("Server Error")
            << QStringList {"floating: " + crud::refusedText(500)} << !isDelete << !isDelete;
    }
}

void TestRoomFacilities::operationReplies()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, notifies);
    QFETCH(bool, completes);

    QWidget page;
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    bool done = false;
    // Records that the completion ran and ignores its result; what matters here is whether it is
    // called at all.
    const auto completion = [&done](bool) { done = true; };
    if (operation == "create") {
        kit_->service->reply("POST", "/api/room-facilities", status, body);
        holder()->newroomfacility(&page, {{1, "Yes"}}, "1", completion);
        // The flag has to be up as soon as the call returns, before any reply is handled. For the
        // delete this is not checked.
        QVERIFY(holder()->saveBusy());
    } else if (operation == "update") {
        kit_->service->reply("POST", "/api/room-facilities/5", status, body);
        holder()->updateroomfacility("Yes", &page, "1", 5, "1", completion);
        QVERIFY(holder()->saveBusy());
    } else {
        kit_->service->reply("DELETE", "/api/room-facilities/5", status, body);
        holder()->deleteroomfacility(5, &page, completion);
    }
    // Makes sure the request went out, so that a missing completion below cannot mean that nothing
    // was sent.
    QVERIFY(kit_->service->waitForRequests(1));
    if (completes) {
        QTRY_VERIFY(done);
    } else {
        // Nothing to wait for: the reply is handled once it has been read and the loop turned.
        QTRY_VERIFY(consoleHas("failed"));
        QTest::qWait(0);
        QVERIFY(!done);
    }
    // The spy was created before the call, so it counts the signals of the whole operation.
    QCOMPARE(changed.size(), notifies ? 1 : 0);
    QTRY_COMPARE(notificationTexts(), shown);
    QTRY_VERIFY(!holder()->saveBusy());
    // The holder sends the operation and nothing else; a reload of the list would show up here as
    // a second request.
    QCOMPARE(kit_->service->requestCount(), 1);
    if (operation == "delete") {
        const RecordedRequest r = kit_->service->lastRequest();
        QCOMPARE(r.method, "DELETE");
        QCOMPARE(r.path, "/api/room-facilities/5");
        checkHeaders(r, false);
    }
}

void TestRoomFacilities::deleteWithoutReply_data()
{
    QTest::addColumn<bool>("sent"); // false: refused before anything was sent
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing sent") << false
                                  << QStringList {
                                         "floating: " + crud::unsentText(crud::Act::Delete)};
    // Whether the facility went is not known: the user is told so.
    QTest::newRow("sent, reply lost")
        << true << QStringList {"floating: " + crud::noReplyText(crud::Act::Delete)};
}

void TestRoomFacilities::deleteWithoutReply()
{
    QFETCH(bool, sent);
    QFETCH(QStringList, shown);
    // Scripted for both rows, but it takes effect only when the client still points at the
    // service.
    kit_->service->drop("DELETE", "/api/room-facilities/5");
    // The client now meets a refused connection, so the request fails before any of it is sent.
    if (!sent)
        pagekit::pointClientAtRefusingPort();
    QSignalSpy changed(holder(), &ChangeNotifier::changed);
    bool done = false;
    holder()->deleteroomfacility(5, nullptr, [&done](bool) { done = true; });
    // This line is printed in both cases, which makes it the one thing to wait for when the
    // completion may never come.
    QTRY_VERIFY(consoleHas("DELETE /api/room-facilities/5 failed"));
    // A completion that follows the console line gets one more turn of the event loop before its
    // absence is judged.
    QTest::qWait(0);
    // Nothing sent: it never completes, so its alert waits for "Cancel". Sent and lost: it may
    // have been carried out, so it completes and the list is checked.
    QCOMPARE(done, sent);
    // Without a reply the holder announces nothing, whether or not the operation completes.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(notificationTexts(), shown);
}

// The moc output follows because the class with Q_OBJECT is defined in this .cpp; it holds the
// meta-object through which Qt Test finds the slots.
QTEST_MAIN(TestRoomFacilities)
#include "tst_roomfacilities.moc"
