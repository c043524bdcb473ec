/*
 * Runs the room decoders, the room list page and the room holder against a scripted HTTP service,
 * and checks what is decoded, sent, shown and notified. A test first scripts its replies on the
 * service of its Kit and then builds the page, because building the page already starts the GET of
 * the list. Clicks are played by emitting the table's signals with a row index, and the outcome is
 * read from the table model, the recorded requests, the alerts and the notifications. Replies
 * arrive through the event loop, so outcomes that depend on them are awaited with the QTRY macros.
 * The loaded rooms live in a registered holder and not in the page, so a second page can show what
 * the first one loaded.
 */
#include "roomstestkit.h"

#include "rooms/allrommsprovider.h"
#include "rooms/allroompage.h"
#include "rooms/allrooms.h"
#include "rooms/editroom.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/pagetitlebar.h"

using namespace roomstest;

namespace {

// The keys stand in the order in which toJson() writes them, since roomToJsonKeepsKeyOrder()
// compares the text character by character. The id 3 is also what the paths "/api/rooms/3" below
// depend on.
const QByteArray room101
    = R"({"id":3,"hotel_id":1,"number":"101","type":"Single","beds":"1","rate":1500,)"
      R"("facing":"Sea","situate":"First floor","area":"220","bath":"Available",)"
      R"("description":"Quiet","photo":null,"occupancy":1})";
// A room with nothing but its id: every shown value is missing.
const QByteArray bareRoom = R"({"id":4})";
// Row 0 is the room with id 3 and row 1 the one with id 4. Tests that emit a click with a row
// index count on this order.
const QByteArray twoRooms = "[" + room101 + "," + bareRoom + "]";

// Collects the display text of the cells row by row, so that a whole table can be compared in one
// step and a failure shows up as a difference in plain strings.
QList<QStringList> tableRows(DataTable *table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QStringList cells;
        // Columns 0 to 5 hold the room's values. The seventh, "Action", is left out because it
        // shows buttons and no value of the room.
        for (int column = 0; column < 6; ++column)
            cells.append(table->model()->index(row, column).data().toString());
        rows.append(cells);
    }
    return rows;
}

} // namespace

// Qt Test calls the private slots by itself. A slot named like a test with "_data" added fills
// that test's table first, and the test then runs once for each row, with init() before it and
// cleanup() after it.
class TestRooms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // The request counts in the tests start from zero, which holds because each data row gets its
    // own Kit.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decodeRooms_data();
    void decodeRooms();
    void roomToJsonKeepsKeyOrder();
    void decodeEditRoom_data();
    void decodeEditRoom();

    void listShowsRooms();
    void emptyListShowsHeaderOnly();
    void listFailureKeepsTable_data();
    void listFailureKeepsTable();
    void editOpensUpdatePageForRoomId();
    void recordWithoutIdIsNoRow();
    void deleteReloadsWhateverTheStatus_data();
    void deleteReloadsWhateverTheStatus();
    void deleteWithoutReply_data();
    void deleteWithoutReply();

    void roomeditNotifiesAsSaid_data();
    void roomeditNotifiesAsSaid();
    void photoPickReplacesAndCancelKeeps();

private:
    std::unique_ptr<AllroomPage> openList();
    // Pages are locals of the tests, so they are destroyed before cleanup() takes the Kit away.
    std::unique_ptr<Kit> kit_;
};

// Null or missing values are accepted, while a value of the wrong JSON type makes its room
// unreadable.
void TestRooms::decodeRooms_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("full and bare rooms") << twoRooms << true;
    QTest::newRow("all null") << QByteArray(
        R"([{"id":null,"number":null,"rate":null,"description":null}])")
                              << true;
    QTest::newRow("description as object")
        << QByteArray(R"([{"id":1,"description":{"en":"x"}}])") << true;
    // The unreadable room is the sole one in this and the next three lists, so nothing is left to
    // return and decoding fails as a whole. Beside a readable room the same kind of fault costs
    // just the one record, as the row "one bad among good" shows.
    QTest::newRow("rate as text") << QByteArray(R"([{"id":1,"rate":"1500"}])") << false;
    QTest::newRow("rate as float") << QByteArray(R"([{"id":1,"rate":1500.5}])") << false;
    QTest::newRow("number as integer") << QByteArray(R"([{"id":1,"number":101}])") << false;
    QTest::newRow("occupancy as bool") << QByteArray(R"([{"id":1,"occupancy":true}])") << false;
    // One room that cannot be read is left out; the good one stays.
    QTest::newRow("one bad among good") << QByteArray("[" + room101 + R"(,{"id":"4"}])") << true;
    // Here room101 stands without brackets: a JSON object where a list is expected.
    QTest::newRow("not an array") << room101 << false;
}

void TestRooms::decodeRooms()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QString error;
    const auto rooms = allrooms::allroomsFromJson(body, &error);
    QCOMPARE(rooms.has_value(), decodes);
    // The error text goes with total failure. It stays empty when a bad room was merely left out
    // and the rest was returned.
    QCOMPARE(error.isEmpty(), decodes);
}

// Compares text and not JSON objects, because QJsonObject does not keep the order of insertion and
// would hide a changed key order.
void TestRooms::roomToJsonKeepsKeyOrder()
{
    const auto rooms = allrooms::allroomsFromJson("[" + room101 + "," + bareRoom + "]");
    // Stops here if decoding failed, as the lines below read through the optional.
    QVERIFY(rooms);
    QCOMPARE(jsonText(rooms->at(0).toJson()), QString::fromUtf8(room101));
    // The room had nothing but an id, yet thirteen keys are written: a missing value becomes an
    // explicit null and its key is not dropped.
    QCOMPARE(jsonText(rooms->at(1).toJson()),
        QStringLiteral(R"({"id":4,"hotel_id":null,"number":null,"type":null,"beds":null,)"
                       R"("rate":null,"facing":null,"situate":null,"area":null,"bath":null,)"
                       R"("description":null,"photo":null,"occupancy":null})"));
}

void TestRooms::decodeEditRoom_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("photos");

    // The second photo has just an id, so the row with two photos also covers missing photo
    // values.
    const QByteArray photos
        = R"([{"id":8,"hotel_id":1,"room_id":3,"photo":"https://cdn.example/a.jpg"},{"id":9}])";
    const QByteArray videos = R"([{"id":5,"hotel_id":1,"room_id":3,"video":"abc123"}])";
    QTest::newRow("room, one video, two photos") << QByteArray(
        R"({"room":)" + room101 + R"(,"roomVideos":)" + videos + R"(,"roomPhotos":)" + photos + "}")
                                                 << true << 1 << 2;
    QTest::newRow("empty arrays") << QByteArray(
        R"({"room":)" + room101 + R"(,"roomVideos":[],"roomPhotos":[]})")
                                  << true << 0 << 0;
    // In room101 the area is the text "220", here it is the number 220. Both are accepted, unlike
    // a rate, which must be an integer.
    QTest::newRow("area as number is taken as it comes")
        << QByteArray(R"({"room":{"id":3,"area":220},"roomVideos":[],"roomPhotos":[]})") << true
        << 0 << 0;
    // An empty list of photos is fine, but the key itself has to be there.
    QTest::newRow("photos missing")
        << QByteArray(R"({"room":)" + room101 + R"(,"roomVideos":[]})") << false << 0 << 0;
    // The room itself is readable here. The one photo with a text id is enough to fail the whole
    // reply.
    QTest::newRow("photo id as text")
        << QByteArray(R"({"room":{"id":3},"roomVideos":[],"roomPhotos":[{"id":"8"}]})") << false
        << 0 << 0;
    QTest::newRow("rate as float")
        << QByteArray(R"({"room":{"id":3,"rate":1.5},"roomVideos":[],"roomPhotos":[]})") << false
        << 0 << 0;
    QTest::newRow("an array") << QByteArray("[]") << false << 0 << 0;
}

void TestRooms::decodeEditRoom()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(int, videos);
    QFETCH(int, photos);
    const auto room = editroom::editRoomFromJson(body);
    QCOMPARE(room.has_value(), decodes);
    // Rows that must not decode end here, so their counts of 0 are fillers that are never
    // compared.
    if (!room)
        return;
    QCOMPARE(room->roomVideos.size(), videos);
    QCOMPARE(room->roomPhotos.size(), photos);
    // Written back in the reply's own order.
    QCOMPARE(
        jsonText(editroom::EditRoom::fromJson(room->toJson()).toJson()), jsonText(room->toJson()));
    // Also holds for the row whose room has no hotel_id, because the key is still written, with
    // null as its value.
    QVERIFY(jsonText(room->toJson()).startsWith(R"({"room":{"id":3,"hotel_id":)"));
}

// Builds the page and waits for its first load to end, whether it succeeds or fails. The reply for
// the list has to be scripted before this is called.
std::unique_ptr<AllroomPage> TestRooms::openList()
{
    auto page = std::make_unique<AllroomPage>();
    // On a timeout QTRY_VERIFY executes a plain "return;", which would not compile in a function
    // that returns a value. The lambda takes that return, so after a timeout the test is marked as
    // failed but the page is still handed back and the caller goes on.
    [&] { QTRY_VERIFY(!page->isBusy()); }();
    return page;
}

void TestRooms::listShowsRooms()
{
    kit_->service->reply("GET", "/api/rooms", 200, twoRooms);
    auto page = std::make_unique<AllroomPage>();
    // Holds without a race: the reply cannot be handled until the event loop runs, which happens
    // in the next line.
    QVERIFY(page->isBusy());
    QTRY_VERIFY(!page->isBusy());

    QCOMPARE(page->titleBar()->titleLabel()->text(), "All room");
    DataTable *table = page->table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(
        headers, (QStringList {"Number", "Type", "Situate", "Facing", "Bed", "Rent", "Action"}));
    // Missing values read "null"; a missing type is left empty.
    QCOMPARE(tableRows(table),
        (QList<QStringList> {{"101", "Single", "First floor", "Sea", "1", "1500"},
            {"null", "", "null", "null", "null", "null"}}));
    // Striped from the first row: 0.5, then 0.6.
    QCOMPARE(
        table->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), alternateRowColor(0));
    // Asks another column than the check before it, as the stripe belongs to the whole row.
    QCOMPARE(
        table->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), alternateRowColor(1));
    QCOMPARE(table->scrolling(), Qt::Vertical);

    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.path, "/api/rooms");
    // This GET carries a content type although it has no body, unlike the GET of the room types.
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
}

void TestRooms::emptyListShowsHeaderOnly()
{
    kit_->service->reply("GET", "/api/rooms", 200, QByteArray("[]"));
    auto page = openList();
    QCOMPARE(page->table()->model()->rowCount(), 0);
    // The columns do not come from the rooms: six values and "Action" stand even without a single
    // row.
    QCOMPARE(page->table()->model()->columnCount(), 7);
}

void TestRooms::listFailureKeepsTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");

    QTest::newRow("rate as text") << 200 << QByteArray(R"([{"id":9,"rate":"1500"}])") << false;
    QTest::newRow("rate as float") << 200 << QByteArray(R"([{"id":9,"rate":1500.5}])") << false;
    QTest::newRow("status 500") << 500 << QByteArray("Server Error") << false;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false;
    // The status 0 and the empty body are fillers, as the test does not read them when the
    // connection is dropped.
    QTest::newRow("no reply") << 0 << QByteArray() << true;
}

void TestRooms::listFailureKeepsTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);

    kit_->service->reply("GET", "/api/rooms", 200, twoRooms);
    // The first page loads two rooms and is destroyed at once. What the second page shows after
    // its own load fails must therefore come from the holder.
    openList().reset();

    if (drop)
        kit_->service->drop("GET", "/api/rooms");
    else
        kit_->service->reply("GET", "/api/rooms", status, body);
    auto page = openList(); // the spinner ends
    QCOMPARE(page->table()->model()->rowCount(), 2);
    // The undecodable bodies carry id 9 and no number, which would read "null" here. "101" proves
    // that the earlier rooms still stand.
    QCOMPARE(page->table()->model()->index(0, 0).data().toString(), "101");
    QVERIFY(Notifications::history().isEmpty());
}

void TestRooms::editOpensUpdatePageForRoomId()
{
    kit_->service->reply("GET", "/api/rooms", 200, twoRooms);
    auto page = openList();
    // Row 1 is the bare room, so the argument of the opened page must be its id 4 and not the row
    // index 1.
    Q_EMIT page->table()->editClicked(1);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "UpdateroomPage");
    QCOMPARE(shown.argument.toLongLong(), 4);
}

// A room without an id could be neither edited nor deleted: it is no row, and the line over the
// table counts it; the row that stands is the room with its id.
void TestRooms::recordWithoutIdIsNoRow()
{
    // The record without an id comes first, so a row index taken from the reply would be off by
    // one from the row in the table.
    kit_->service->reply(
        "GET", "/api/rooms", 200, QByteArray(R"([{"number":"909"},{"id":4,"number":"101"}])"));
    auto page = openList();
    // The page is given a size and shown because isVisible() is false for a child of a hidden
    // window, and the button's rectangle depends on the table's layout.
    page->resize(1000, 600);
    page->show();
    QTRY_COMPARE(pagekit::columnTexts(page->table(), 0), QStringList {"101"});
    QTRY_VERIFY(page->leftOutLine()->isVisible());
    QCOMPARE(page->leftOutLine()->text(), leftOutText(1));
    QVERIFY(!page->table()->actionButtonRect(0, TableAction::Edit).isEmpty());
}

void TestRooms::deleteReloadsWhateverTheStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("deleted") << 200;
    QTest::newRow("not found") << 404;
}

void TestRooms::deleteReloadsWhateverTheStatus()
{
    QFETCH(int, status);
    kit_->service->reply("GET", "/api/rooms", 200, twoRooms);
    // The path follows from the click below: row 0 of twoRooms is the room with id 3.
    kit_->service->reply("DELETE", "/api/rooms/3", status, QByteArray(R"({"message":"x"})"));
    auto page = openList();

    Q_EMIT page->table()->deleteClicked(0);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec(AlertType::Error));
    alert->pressOk();
    // The second press comes before the event loop has run, so the first request is still open.
    // The count of one DELETE below shows that it sent nothing.
    alert->pressOk();
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // One GET from opening the page and one after the delete, for 404 just as for 200.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/rooms").size(), 2);
    QCOMPARE(kit_->service->requests("DELETE", "/api/rooms/3").size(), 1);
    const RecordedRequest r = kit_->service->requests("DELETE", "/api/rooms/3").first();
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // A success says nothing; a refusal says that it was refused (its words are not shown).
    QCOMPARE(notificationTexts(), pagekit::wordlessDeleteTexts(status));
    QTRY_VERIFY(consoleHas(R"({"message":"x"})"));
    // The reload runs without the busy state that the first load has.
    QVERIFY(!page->isBusy());
}

void TestRooms::deleteWithoutReply_data()
{
    // Whether the delete left: refused before anything was sent, or sent and its reply lost.
    QTest::addColumn<bool>("sent");
    QTest::newRow("nothing sent") << false;
    QTest::newRow("sent, reply lost") << true;
}

void TestRooms::deleteWithoutReply()
{
    QFETCH(bool, sent);
    kit_->service->reply("GET", "/api/rooms", 200, twoRooms);
    kit_->service->drop("DELETE", "/api/rooms/3");
    auto page = openList();
    // The client is turned away only after openList(), so the list itself has been loaded from the
    // service and row 0 exists.
    if (!sent)
        pagekit::pointClientAtRefusingPort();

    Q_EMIT page->table()->deleteClicked(0);
    Alert *alert = AlertSeam::openAlerts().first();
    alert->pressOk();
    QTRY_VERIFY(consoleHas("DELETE /api/rooms/3 failed"));
    // Points the client back before "Ok" is pressed again. A further DELETE would now reach this
    // service and be counted, so the count of zero below means something.
    kit_->service->pointClientHere();
    if (!sent) {
        // Nothing was deleted and nothing reloaded; the alert waits for "Cancel", and "Ok" sends
        // nothing more.
        QCOMPARE(AlertSeam::openAlerts(), QList<Alert *> {alert});
        alert->pressOk();
        pagekit::settle(*kit_->service);
        QCOMPARE(kit_->service->requests("DELETE", "/api/rooms/3").size(), 0);
        // Just the GET that opened the page.
        QCOMPARE(kit_->service->requests("GET", "/api/rooms").size(), 1);
        alert->pressCancel();
        QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
        return;
    }
    // The room may be deleted, though nobody can tell: the alert closes and the list is asked
    // for again, as after a success, its rows marked as being checked until the answer.
    QCOMPARE(kit_->service->requests("DELETE", "/api/rooms/3").size(), 1);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(kit_->service->requests("GET", "/api/rooms").size(), 2);
    QTRY_VERIFY(!page->isChecking());
    pagekit::settle(*kit_->service);
    // Counted again after settling, so that a late second DELETE would be noticed.
    QCOMPARE(kit_->service->requests("DELETE", "/api/rooms/3").size(), 1);
}

// Two outcomes are told apart: whether listeners are notified and whether the room is kept. A 404
// notifies although nothing was loaded, while an unreadable or lost reply does not notify.
void TestRooms::roomeditNotifiesAsSaid_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("notifies");
    QTest::addColumn<bool>("loaded");

    const QByteArray good = R"({"room":)" + room101 + R"(,"roomVideos":[],"roomPhotos":[]})";
    QTest::newRow("loaded") << 200 << good << false << true << true;
    QTest::newRow("status 404") << 404 << QByteArray(R"({"message":"Not Found"})") << false << true
                                << false;
    // The status is 200, but "roomVideos" and "roomPhotos" are missing, so the body cannot be
    // decoded.
    QTest::newRow("cannot be decoded")
        << 200 << QByteArray(R"({"room":{}})") << false << false << false;
    QTest::newRow("no reply") << 0 << QByteArray() << true << false << false;
}

void TestRooms::roomeditNotifiesAsSaid()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(bool, notifies);
    QFETCH(bool, loaded);

    if (drop)
        kit_->service->drop("GET", "/api/rooms/3");
    else
        kit_->service->reply("GET", "/api/rooms/3", status, body);
    auto *holder = Registry::instance().get<Allrommsprovider>();
    // Connected before the call, so that a notification sent at any point of the load is counted.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    bool completed = false;
    // The callback has to come in each of the four outcomes, as the test waits for it. Its
    // argument is ignored; the result is read from the holder.
    holder->roomedit(3, [&](bool) { completed = true; });
    QTRY_VERIFY(completed);
    QCOMPARE(changed.size(), notifies ? 1 : 0);
    QCOMPARE(holder->roomFor(3) != nullptr, loaded);
    // Room 4 was never asked for, so the lookup has to go by id and not return whichever room was
    // loaded last.
    QVERIFY(!holder->roomFor(4));
}

void TestRooms::photoPickReplacesAndCancelKeeps()
{
    auto *holder = Registry::instance().get<Allrommsprovider>();
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    QVERIFY(!holder->hasPickedPhotos());

    // The answer is set before the picker opens, since the dialog is replaced by a seam that hands
    // out these files.
    FileDialogSeam::setNextFiles({"/tmp/a.jpg", "/tmp/b.jpg"});
    holder->roomimagepicker();
    QTRY_COMPARE(holder->pickedPhotos(), (QStringList {"/tmp/a.jpg", "/tmp/b.jpg"}));
    QCOMPARE(changed.size(), 1);
    QVERIFY(FileDialogSeam::requests().first().multiple);

    // An empty list of files stands for a cancelled dialog.
    FileDialogSeam::setNextFiles({});
    holder->roomimagepicker();
    // A cancel changes nothing in the holder, so this console line is the sign that it has been
    // handled and that the checks below are not made too early.
    QTRY_VERIFY(consoleHas("image not select"));
    QCOMPARE(holder->pickedPhotos(), (QStringList {"/tmp/a.jpg", "/tmp/b.jpg"}));
    QCOMPARE(changed.size(), 1);

    FileDialogSeam::setNextFiles({"/tmp/c.png"});
    holder->roomimagepicker();
    // One file after two: a new pick replaces the old ones and is not added to them.
    QTRY_COMPARE(holder->pickedPhotos(), QStringList {"/tmp/c.png"});
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestRooms)
#include "tst_rooms.moc"
