// The room board: its load, the three tabs of tiles, what the tiles' buttons open, the column
// rule, and the room details sheet with its facility load.

#include "bookingfixtures.h"

#include "booking/allroomdata.h"
#include "booking/availableroompage.h"
#include "booking/bookedroompage.h"
#include "booking/detailsbuttonsheet.h"
#include "booking/singleroombooking.h"
#include "booking/singleroombookprovider.h"
#include "ui/loadfailure.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using namespace bookingtest;

namespace {

// A tab as the user reads it: one line per tile ("ROOM NO: 101 green Check In/Check details"),
// or the empty text alone.
QStringList shown(RoomTilesTab *tab)
{
    if (tab->showsEmptyText())
        return {tab->emptyLabel()->text()};
    QStringList lines;
    for (RoomTile *tile : tab->tiles()) {
        QString line = tile->numberLabel()->text() + QLatin1Char(' ')
            + (tile->color() == RoomTile::freeColor ? QStringLiteral("green")
                                                    : QStringLiteral("red"));
        if (tile->firstButton())
            line += QLatin1Char(' ') + tile->firstButton()->text() + QLatin1Char('/')
                + tile->secondButton()->text();
        lines.append(line);
    }
    return lines;
}

RoomTile *tileOf(RoomTilesTab *tab, const QString &number)
{
    for (RoomTile *tile : tab->tiles()) {
        if (tile->room().number == number)
            return tile;
    }
    return nullptr;
}

} // namespace

class TestRoomBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpDesk(); }

    void tabsShowTheirRooms_data();
    void tabsShowTheirRooms();
    void loadingFailedAndEmptyAreThreeThings_data();
    void loadingFailedAndEmptyAreThreeThings();
    void aFailedLoadKeepsTheRooms_data();
    void aFailedLoadKeepsTheRooms();
    void bookedTilesOpenTheFirstBooking();
    void checkInEmptiesTheFiguresAndOpensTheForm();
    void aTileLackingItsIdOffersNoButtons();
    void columnsFollowTheWindowWidth_data();
    void columnsFollowTheWindowWidth();
    void openingLoadsRoomsAndTheVatChain();

    void detailsSheetShowsTheRoom();
    void sheetForAnotherRoomNeverShowsTheFormerFacilities_data();
    void sheetForAnotherRoomNeverShowsTheFormerFacilities();
    void aFurtherCheckDetailsReplacesTheSheet();
    void serviceTextShownAsWritten();
};

void TestRoomBoard::tabsShowTheirRooms_data()
{
    QTest::addColumn<QByteArray>("rooms");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("booked");

    const QString none = QStringLiteral("No Room Available");
    const QString free101 = QStringLiteral("ROOM NO: 101 green Check In/Check details");
    const QString free102 = QStringLiteral("ROOM NO: 102 green Check In/Check details");
    const QString all201 = QStringLiteral("ROOM NO: 201 red Update Now/Check Out");
    const QString all202 = QStringLiteral("ROOM NO: 202 red Update Now/Check Out");
    const QString booked201 = QStringLiteral("ROOM NO: 201 red Update now/Check out");
    const QString booked202 = QStringLiteral("ROOM NO: 202 red Update now/Check out");

    QTest::newRow("none booked") << list({room(1, "101"), room(2, "102")})
                                 << QStringList {free101, free102}
                                 << QStringList {free101, free102} << QStringList {none};
    QTest::newRow("all booked") << list({room(3, "201", {71}), room(4, "202", {72})})
                                << QStringList {all201, all202} << QStringList {none}
                                << QStringList {booked201, booked202};
    QTest::newRow("mixed, in the list's order")
        << list({room(3, "201", {71}), room(1, "101"), room(4, "202", {72, 73})})
        << QStringList {all201, free101, all202} << QStringList {free101}
        << QStringList {booked201, booked202};
    QTest::newRow("status 0 is still booked") << list({room(3, "201", {71}, 0)})
                                              << QStringList {all201} << QStringList {none}
                                              << QStringList {booked201};
    QTest::newRow("empty list") << QByteArray("[]") << QStringList {none} << QStringList {none}
                                << QStringList {none};
}

void TestRoomBoard::tabsShowTheirRooms()
{
    QFETCH(QByteArray, rooms);
    QFETCH(QStringList, all);
    QFETCH(QStringList, available);
    QFETCH(QStringList, booked);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, rooms);
    SingleRoomBooking board;
    QCOMPARE(board.tabBar()->count(), 3);
    QCOMPARE(board.tabBar()->tabText(0), QStringLiteral("All"));
    QCOMPARE(board.tabBar()->tabText(1), QStringLiteral("Available"));
    QCOMPARE(board.tabBar()->tabText(2), QStringLiteral("Booked"));
    QCOMPARE(board.currentTab(), board.allTab());
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", 1));
    QTRY_COMPARE(shown(board.allTab()), all);
    QTRY_COMPARE(shown(board.availableTab()), available);
    QTRY_COMPARE(shown(board.bookedTab()), booked);
}

void TestRoomBoard::loadingFailedAndEmptyAreThreeThings_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("answered"); // the service answered a list

    QTest::newRow("500 page") << 500 << QByteArray("<html><body>Server Error</body></html>")
                              << false;
    QTest::newRow("no reply") << 0 << QByteArray() << false;
    QTest::newRow("cut-off JSON") << 200 << QByteArray("[{\"id\":1,\"number\":\"1") << false;
    QTest::newRow("wrong shape") << 200 << QByteArray(R"({"rooms":[]})") << false;
    QTest::newRow("its one room unreadable")
        << 200 << QByteArray(R"([{"id":9,"number":"909"}])") << false;
    QTest::newRow("an empty list") << 200 << QByteArray("[]") << true;
}

// What the board shows while its rooms load, when their load fails and when the service answered
// an empty list are three different things, whatever an earlier visit left in the holder: a desk
// clerk never reads a load still running, or failed, as "No Room Available".
void TestRoomBoard::loadingFailedAndEmptyAreThreeThings()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, answered);
    DeskKit kit;
    kit.service->replyOnce("GET", "/api/bookings", 200, list({room(1, "101")}));
    {
        SingleRoomBooking earlier;
        QTRY_COMPARE(earlier.allTab()->tiles().size(), 1);
    }

    // The answer waits until the test lets it go (a dropped connection answers at once).
    if (status == 0)
        kit.service->drop("GET", "/api/bookings");
    else
        kit.service->reply("GET", "/api/bookings", status, body, heldReply());
    SingleRoomBooking board;
    board.resize(1400, 900);
    board.show();
    const auto loading = [&board] {
        QCOMPARE(board.roomsState(), SingleRoomBooking::Rooms::Loading);
        QVERIFY(board.spinner()->isVisible());
        QVERIFY(!board.allTab()->isVisible());
        QVERIFY(!board.loadFailure()->isVisible());
        QVERIFY(board.tabBar()->isVisible());
    };
    // Loading: the spinner, nothing else.
    loading();
    if (status != 0) {
        QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", 2));
        loading();
        kit.service->release();
    }
    if (QTest::currentTestFailed())
        return;
    if (answered) {
        QTRY_COMPARE(board.roomsState(), SingleRoomBooking::Rooms::Shown);
        QVERIFY(board.allTab()->isVisible());
        // The tiles follow the holder on the next turn of the event loop.
        const QStringList none {QStringLiteral("No Room Available")};
        QTRY_COMPARE(shown(board.allTab()), none);
        QTRY_COMPARE(shown(board.availableTab()), none);
        QTRY_COMPARE(shown(board.bookedTab()), none);
        return;
    }
    QTRY_COMPARE(board.roomsState(), SingleRoomBooking::Rooms::Failed);
    QVERIFY(board.loadFailure()->isVisible());
    QCOMPARE(board.loadFailure()->text(), QStringLiteral("The rooms could not be loaded."));
    QVERIFY(!board.allTab()->isVisible());
    QVERIFY(!board.spinner()->isVisible());

    // "Reload" loads the rooms again, with the spinner until the answer.
    kit.service->reply("GET", "/api/bookings", 200, list({room(2, "102")}), heldReply());
    const int asked = kit.service->requests("GET", "/api/bookings").size();
    QTest::mouseClick(board.loadFailure()->reloadButton(), Qt::LeftButton);
    QCOMPARE(board.roomsState(), SingleRoomBooking::Rooms::Loading);
    QVERIFY(board.spinner()->isVisible());
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", asked + 1));
    kit.service->release();
    QTRY_COMPARE(board.roomsState(), SingleRoomBooking::Rooms::Shown);
    QTRY_COMPARE(shown(board.allTab()),
        QStringList {QStringLiteral("ROOM NO: 102 green Check In/Check details")});
}

void TestRoomBoard::aFailedLoadKeepsTheRooms_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})") << false;
    QTest::newRow("bookings missing") << 200 << QByteArray(R"([{"id":9,"number":"909"}])")
                                      << false;
    QTest::newRow("number not a text") << 200
                                       << QByteArray(R"([{"id":9,"number":909,"bookings":[]}])")
                                       << false;
    QTest::newRow("not a list") << 200 << QByteArray(R"({"id":9})") << false;
    QTest::newRow("no reply") << 0 << QByteArray() << true;
}

void TestRoomBoard::aFailedLoadKeepsTheRooms()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, dropped);
    DeskKit kit;
    kit.service->replyOnce("GET", "/api/bookings", 200, list({room(1, "101")}));
    auto first = std::make_unique<SingleRoomBooking>();
    QTRY_COMPARE(first->allTab()->tiles().size(), 1);
    first.reset();

    if (dropped)
        kit.service->drop("GET", "/api/bookings");
    else
        kit.service->reply("GET", "/api/bookings", status, body);
    auto *holder = Registry::instance().get<SingleroomBookProvider>();
    bool done = false;
    holder->getallsingleroombooking([&done](bool) { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(holder->rooms().size(), 1);
    QCOMPARE(holder->rooms().first().number, QStringLiteral("101"));
}

void TestRoomBoard::bookedTilesOpenTheFirstBooking()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(3, "201", {71, 72})}));
    SingleRoomBooking board;
    QTRY_VERIFY(tileOf(board.allTab(), "201"));

    const struct {
        RoomTilesTab *tab;
        bool first;
        const char *page;
    } presses[] = {
        {board.allTab(), true, "UpdateBookingRoomPage"},
        {board.allTab(), false, "CheckoutPage"},
        {board.bookedTab(), true, "UpdateBookingRoomPage"},
        {board.bookedTab(), false, "CheckoutPage"},
    };
    for (const auto &press : presses) {
        RoomTile *tile = tileOf(press.tab, "201");
        QVERIFY(tile);
        (press.first ? tile->firstButton() : tile->secondButton())->click();
        // The first booking's id, as text.
        QCOMPARE(innerPage(), (PageDescriptor {QString::fromLatin1(press.page), QStringLiteral("71")}));
    }
}

void TestRoomBoard::checkInEmptiesTheFiguresAndOpensTheForm()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(7, "107")}));
    auto *holder = Registry::instance().get<SingleroomBookProvider>();
    holder->getvat(QStringLiteral("15"));
    holder->getamount(QStringLiteral("3000"));
    holder->getdiscount(QStringLiteral("0"));
    QCOMPARE(holder->total(), QStringLiteral("3450"));
    figuresBox()->flush();
    QCOMPARE(figuresBox()->get(QStringLiteral("total")).toText(), QStringLiteral("3450"));

    SingleRoomBooking board;
    QTRY_VERIFY(tileOf(board.allTab(), "107"));
    tileOf(board.allTab(), "107")->firstButton()->click();

    QCOMPARE(innerPage(), (PageDescriptor {QStringLiteral("ButtonSheetPage"), QVariant(qint64(7))}));
    QCOMPARE(innerPage().id(), qint64(7));
    QCOMPARE(holder->amount(), std::nullopt);
    QCOMPARE(holder->vatAmount(), std::nullopt);
    QCOMPARE(holder->subtotalText(), std::nullopt);
    QCOMPARE(holder->total(), std::nullopt);
    QCOMPARE(holder->discount(), std::nullopt);
    figuresBox()->flush();
    QCOMPARE(figuresBox()->keys(), QStringList());
}

void TestRoomBoard::aTileLackingItsIdOffersNoButtons()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200,
        R"([{"id":null,"number":"301","bookings":[]},
            {"id":4,"number":"302","bookings":[{"id":1,"room_id":4,"status":1,"booking_id":null},
                                               {"id":2,"room_id":4,"status":1,"booking_id":88}]},
            {"id":5,"bookings":[]}])");
    SingleRoomBooking board;
    QTRY_COMPARE(shown(board.allTab()),
        (QStringList {QStringLiteral("ROOM NO: 301 green"), QStringLiteral("ROOM NO: 302 red"),
            QStringLiteral("ROOM NO:  green Check In/Check details")}));
}

void TestRoomBoard::columnsFollowTheWindowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("1478") << 1478 << 7;
    QTest::newRow("1477") << 1477 << 6;
    QTest::newRow("1333") << 1333 << 6;
    QTest::newRow("1332") << 1332 << 4;
}

void TestRoomBoard::columnsFollowTheWindowWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    DeskKit kit;
    QList<QByteArray> rooms;
    for (int i = 1; i <= 9; ++i)
        rooms.append(room(i, QString::number(100 + i)));
    kit.service->reply("GET", "/api/bookings", 200, list(rooms));
    SingleRoomBooking board;
    board.resize(width, 700);
    board.show();
    QTRY_COMPARE(board.allTab()->tiles().size(), 9);
    QTRY_COMPARE(board.allTab()->columns(), columns);
    RoomTile *tile = board.allTab()->tiles().first();
    QTRY_VERIFY(tile->width() > 0);
    QVERIFY(qAbs(tile->width() - 1.5 * tile->height()) <= 1.5);
    // The second row starts with the tile after the first `columns`.
    QCOMPARE(board.allTab()->tiles().at(columns)->x(), tile->x());
    QVERIFY(board.allTab()->tiles().at(columns)->y() > tile->y());

    // Another tab follows the width once it is shown.
    board.tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(board.availableTab()->columns(), columns);
}

void TestRoomBoard::openingLoadsRoomsAndTheVatChain()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, "[]");
    kit.service->reply("GET", "/api/booking-vats", 200, R"({"id":1,"hotel_id":2,"vat":15})");
    SingleRoomBooking board;
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", 1));
    QVERIFY(kit.service->waitForRequests("GET", "/api/booking-vats", 1));
    const RecordedRequest rooms = kit.service->requests("GET", "/api/bookings").first();
    QCOMPARE(ownHeaders(rooms),
        (QStringList {QStringLiteral("content-type"), QStringLiteral("accept"),
            QStringLiteral("authorization")}));
    QCOMPARE(rooms.header("content-type"), QByteArray("application/json"));
    QCOMPARE(rooms.header("authorization"), ("Bearer " + token).toUtf8());
    const RecordedRequest vat = kit.service->requests("GET", "/api/booking-vats").first();
    QCOMPARE(ownHeaders(vat),
        (QStringList {QStringLiteral("accept"), QStringLiteral("authorization")}));
    auto *holder = Registry::instance().get<SingleroomBookProvider>();
    QTRY_COMPARE(holder->vat(), QStringLiteral("15"));
}

void TestRoomBoard::detailsSheetShowsTheRoom()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200,
        R"([{"id":5,"number":"105","rate":4200,"type":null,"situate":"East","facing":"Sea","beds":"1 King","bookings":[]}])");
    kit.service->reply("GET", "/api/room/facility/5", 200,
        R"([{"name":"Wifi"},{"name":"Mini bar"},{"name":null}])");
    SingleRoomBooking board;
    QTRY_VERIFY(tileOf(board.allTab(), "105"));
    QVERIFY(!board.sheet());
    tileOf(board.allTab(), "105")->secondButton()->click();
    QVERIFY(board.sheet());
    QCOMPARE(board.sheet()->generalLines(),
        (QStringList {QStringLiteral("Room Number: 105"), QStringLiteral("Type: null"),
            QStringLiteral("Rent: 4200"), QStringLiteral("Bed: 1 King"),
            QStringLiteral("Situate: East"), QStringLiteral("Facing: Sea")}));
    QStringList texts;
    for (QLabel *label : board.sheet()->findChildren<QLabel *>())
        texts.append(label->text());
    for (const char *caption : {"Room Details", "General Info", "Facilities", "Availablity", "No data"})
        QVERIFY2(texts.contains(QString::fromLatin1(caption)), caption);

    QTRY_COMPARE(board.sheet()->facilityLines(),
        (QStringList {QStringLiteral("1: Wifi"), QStringLiteral("2: Mini bar"),
            QStringLiteral("3: null")}));
    const RecordedRequest r = kit.service->requests("GET", "/api/room/facility/5").first();
    QCOMPARE(ownHeaders(r),
        (QStringList {QStringLiteral("content-type"), QStringLiteral("accept"),
            QStringLiteral("authorization")}));

    // The board stays usable under it; Escape closes it.
    QVERIFY(tileOf(board.allTab(), "105")->firstButton()->isEnabled());
    QTest::keyClick(board.sheet(), Qt::Key_Escape);
    QVERIFY(!board.sheet());
}

void TestRoomBoard::sheetForAnotherRoomNeverShowsTheFormerFacilities_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shownAtLast");
    QTest::addColumn<bool>("failed"); // the section says the facilities could not be loaded
    QTest::addColumn<QString>("second"); // the room whose sheet is opened next

    QTest::newRow("B's reply") << 200 << QByteArray(R"([{"name":"Balcony"}])")
                               << QStringList {QStringLiteral("1: Balcony")} << false << "B2";
    QTest::newRow("B has none") << 200 << QByteArray("[]") << QStringList {} << false << "B2";
    QTest::newRow("B refused") << 500 << QByteArray(R"({"message":"Server Error"})")
                               << QStringList {} << true << "B2";
    QTest::newRow("B not decodable")
        << 200 << QByteArray(R"([{"name":7}])") << QStringList {} << true << "B2";
    // The same room looked at again: what the first look brought is not what the room has now.
    QTest::newRow("A again, refused") << 500 << QByteArray(R"({"message":"Server Error"})")
                                      << QStringList {} << true << "A1";
}

void TestRoomBoard::sheetForAnotherRoomNeverShowsTheFormerFacilities()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shownAtLast);
    QFETCH(bool, failed);
    QFETCH(QString, second);
    const qint64 secondId = second == QLatin1String("A1") ? 1 : 2;
    const QString secondPath = QStringLiteral("/api/room/facility/%1").arg(secondId);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(1, "A1"), room(2, "B2")}));
    kit.service->reply("GET", "/api/room/facility/1", 200, R"([{"name":"Wifi"}])");
    SingleRoomBooking board;
    QTRY_VERIFY(tileOf(board.allTab(), "B2"));
    tileOf(board.allTab(), "A1")->secondButton()->click();
    QTRY_COMPARE(board.sheet()->facilityLines(), QStringList {QStringLiteral("1: Wifi")});

    ReplyOptions later;
    later.delayMs = 300;
    kit.service->reply("GET", secondPath, status, body, later);
    const int asked = kit.service->requests("GET", secondPath).size();
    tileOf(board.allTab(), second)->secondButton()->click();
    QCOMPARE(board.sheet()->room().number, second);
    QCOMPARE(board.sheet()->facilityLines(), QStringList());
    QVERIFY(kit.service->waitForRequests("GET", secondPath, asked + 1));
    bool replied = false;
    Registry::instance().get<SingleroomBookProvider>()->singleroomfacility(
        secondId, [&replied](bool) { replied = true; });
    QTRY_VERIFY(replied);
    QTRY_COMPARE(board.sheet()->facilityLines(), shownAtLast);
    QTRY_COMPARE(board.sheet()->facilitiesFailed(), failed);
    QCOMPARE(board.sheet()->facilitiesFailure()->isVisibleTo(board.sheet()), failed);
    if (!failed)
        return;
    QCOMPARE(board.sheet()->facilitiesFailure()->text(),
        QStringLiteral("The facilities could not be loaded."));
    // "Reload" asks for this room's facilities again.
    kit.service->reply("GET", secondPath, 200, R"([{"name":"Balcony"}])");
    board.sheet()->facilitiesFailure()->reloadButton()->click();
    QTRY_COMPARE(board.sheet()->facilityLines(), QStringList {QStringLiteral("1: Balcony")});
    QVERIFY(!board.sheet()->facilitiesFailed());
}

void TestRoomBoard::aFurtherCheckDetailsReplacesTheSheet()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(1, "101"), room(2, "102")}));
    kit.service->reply("GET", "/api/room/facility/1", 200, "[]");
    kit.service->reply("GET", "/api/room/facility/2", 200, "[]");
    SingleRoomBooking board;
    QTRY_VERIFY(tileOf(board.allTab(), "102"));
    tileOf(board.allTab(), "101")->secondButton()->click();
    QPointer<Detailsbuttonsheet> first = board.sheet();
    tileOf(board.allTab(), "102")->secondButton()->click();
    QVERIFY(board.sheet() != first);
    QCOMPARE(board.sheet()->room().number, QStringLiteral("102"));
    QTRY_VERIFY(!first);
    QCOMPARE(board.findChildren<Detailsbuttonsheet *>().size(), 1);
}

// A direction override in the service's texts reverses nothing on the tile or in the sheet.
void TestRoomBoard::serviceTextShownAsWritten()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200,
        R"([{"id":5,"number":"\u202E105","rate":4200,"type":"\u202EDeluxe",)"
        R"("situate":"\u2067East","facing":"Sea\u202E 2","beds":"1 King","bookings":[]}])");
    kit.service->reply("GET", "/api/room/facility/5", 200, R"([{"name":"\u202EWifi"}])");
    SingleRoomBooking board;
    QTRY_COMPARE(shown(board.allTab()),
        QStringList {QStringLiteral("ROOM NO: 105 green Check In/Check details")});
    board.allTab()->tiles().first()->secondButton()->click();
    QVERIFY(board.sheet());
    QCOMPARE(board.sheet()->generalLines(),
        (QStringList {QStringLiteral("Room Number: 105"), QStringLiteral("Type: Deluxe"),
            QStringLiteral("Rent: 4200"), QStringLiteral("Bed: 1 King"),
            QStringLiteral("Situate: East"), QStringLiteral("Facing: Sea 2")}));
    QTRY_COMPARE(board.sheet()->facilityLines(), QStringList {QStringLiteral("1: Wifi")});
}

QTEST_MAIN(TestRoomBoard)
#include "tst_roomboard.moc"
