// The room board: its load, the three tabs of painted tiles (only the one on show built), what the
// tiles' buttons open by click and by key, the column rule, the line of rooms left out, and the
// room details sheet with its facility load.

#include "bookingfixtures.h"

#include "booking/allroomdata.h"
#include "booking/availableroompage.h"
#include "booking/bookedroompage.h"
#include "booking/detailsbuttonsheet.h"
#include "booking/singleroombooking.h"
#include "booking/singleroombookprovider.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tileview.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

using namespace bookingtest;

namespace {

// The board on screen, at a width that gives four columns.
void showBoard(SingleRoomBooking &board, int width = 1300)
{
    board.resize(width, 800);
    board.show();
}

// The board as the user reads it: once the rooms show, the tab on show, one line per tile
// ("ROOM NO: 101 green Check In/Check details"), or the empty text alone; nothing while the
// spinner or the failure line stands in its place.
QStringList shown(SingleRoomBooking &board)
{
    RoomTilesTab *tab = board.currentTab();
    if (board.roomsState() != SingleRoomBooking::Rooms::Shown || !tab || !tab->isVisible())
        return {QStringLiteral("(not shown)")};
    if (tab->showsEmptyText())
        return {tab->emptyLabel()->text()};
    const QAbstractItemModel *model = tab->view()->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QString line = index.data().toString() + QLatin1Char(' ')
            + (index.data(Qt::BackgroundRole).value<QColor>() == RoomTilesModel::freeColor
                    ? QStringLiteral("green")
                    : QStringLiteral("red"));
        const QStringList buttons = index.data(TileView::ButtonsRole).toStringList();
        if (!buttons.isEmpty())
            line += QLatin1Char(' ') + buttons.join(QLatin1Char('/'));
        lines.append(line);
    }
    return lines;
}

// Shows tab `index` by a click on the tab bar.
void showTab(SingleRoomBooking &board, int index)
{
    QTest::mouseClick(
        board.tabBar(), Qt::LeftButton, {}, board.tabBar()->tabRect(index).center());
}

// `count` free rooms numbered from `first`, ids from 1.
QByteArray freeRooms(int count, int first)
{
    QList<QByteArray> rooms;
    for (int i = 1; i <= count; ++i)
        rooms.append(room(i, QString::number(first + i - 1)));
    return list(rooms);
}

int rowOf(SingleRoomBooking &board, const QString &number)
{
    return boardRow(&board, number);
}

bool clickButton(SingleRoomBooking &board, const QString &number, int button)
{
    return clickTileButton(&board, number, button);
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
    void aRoomWhoseTileOffersNoButtonIsLeftOutAndCounted_data();
    void aRoomWhoseTileOffersNoButtonIsLeftOutAndCounted();
    void onlyTheTabOnShowIsBuiltAndNoTileIsAWidget();
    void keysPressTheTileButtons_data();
    void keysPressTheTileButtons();
    void aTileFarDownIsReachedByKeys();
    void aPressReleasedOffTheButtonPressesNothing();
    void leftOutRoomsAreSaidInOneLine_data();
    void leftOutRoomsAreSaidInOneLine();
    void columnsFollowTheWindowWidth_data();
    void columnsFollowTheWindowWidth();
    void openingLoadsRoomsAndTheVatChain();

    void detailsSheetShowsTheRoom();
    void sheetForAnotherRoomNeverShowsTheFormerFacilities_data();
    void sheetForAnotherRoomNeverShowsTheFormerFacilities();
    void aFurtherCheckDetailsReplacesTheSheet();
    void serviceTextShownAsWritten();
    void aCutCaptionShowsItsWholeTextBounded_data();
    void aCutCaptionShowsItsWholeTextBounded();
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
    showBoard(board);
    QCOMPARE(board.tabBar()->count(), 3);
    QCOMPARE(board.tabBar()->tabText(0), QStringLiteral("All"));
    QCOMPARE(board.tabBar()->tabText(1), QStringLiteral("Available"));
    QCOMPARE(board.tabBar()->tabText(2), QStringLiteral("Booked"));
    QCOMPARE(board.tabBar()->currentIndex(), 0);
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", 1));
    QTRY_COMPARE(shown(board), all);
    QVERIFY(board.allTab());
    showTab(board, 1);
    QTRY_COMPARE(shown(board), available);
    QVERIFY(board.availableTab());
    showTab(board, 2);
    QTRY_COMPARE(shown(board), booked);
    QVERIFY(board.bookedTab());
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
        showBoard(earlier);
        QTRY_COMPARE(rowOf(earlier, "101"), 0);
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
        // No tab is built from the rooms an earlier visit left.
        QVERIFY(!board.currentTab());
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
        // As the spinner goes, the tab shows the answer, never the earlier visit's room.
        const QStringList none {QStringLiteral("No Room Available")};
        QCOMPARE(shown(board), none);
        showTab(board, 1);
        QTRY_COMPARE(shown(board), none);
        showTab(board, 2);
        QTRY_COMPARE(shown(board), none);
        return;
    }
    QTRY_COMPARE(board.roomsState(), SingleRoomBooking::Rooms::Failed);
    QVERIFY(board.loadFailure()->isVisible());
    QCOMPARE(board.loadFailure()->text(), QStringLiteral("The rooms could not be loaded."));
    QVERIFY(!board.currentTab());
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
    QCOMPARE(shown(board),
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
    showBoard(*first);
    QTRY_COMPARE(rowOf(*first, "101"), 0);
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
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "201") >= 0);

    const struct {
        int tab;
        int button;
        const char *page;
    } presses[] = {
        {0, 0, "UpdateBookingRoomPage"},
        {0, 1, "CheckoutPage"},
        {2, 0, "UpdateBookingRoomPage"},
        {2, 1, "CheckoutPage"},
    };
    for (const auto &press : presses) {
        showTab(board, press.tab);
        QTRY_VERIFY(rowOf(board, "201") >= 0);
        QVERIFY(clickButton(board, "201", press.button));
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
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "107") >= 0);
    QVERIFY(clickButton(board, "107", 0));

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

void TestRoomBoard::aRoomWhoseTileOffersNoButtonIsLeftOutAndCounted_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QString>("line");
    const QString free101 = QStringLiteral("ROOM NO: 101 green Check In/Check details");
    QTest::newRow("All") << 0
                         << QStringList {free101,
                                QStringLiteral("ROOM NO: 201 red Update Now/Check Out"),
                                QStringLiteral("ROOM NO: 205 red Update Now/Check Out")}
                         << leftOutText(2);
    QTest::newRow("Available") << 1 << QStringList {free101} << leftOutText(1);
    QTest::newRow("Booked") << 2
                            << QStringList {QStringLiteral("ROOM NO: 201 red Update now/Check out"),
                                   QStringLiteral("ROOM NO: 205 red Update now/Check out")}
                            << leftOutText(1);
}

// A tile offers its buttons by the id they open: a free room's own id ("Check In", "Check
// details"), a booked room's first booking's "booking_id" ("Update Now", "Check Out"). A room
// without that id is no tile, as a list's row without its id is no row, and the line over the tab
// counts the rooms the tab leaves out; a booked room without an id of its own still offers its
// buttons. No tile stands without a button.
void TestRoomBoard::aRoomWhoseTileOffersNoButtonIsLeftOutAndCounted()
{
    QFETCH(int, tab);
    QFETCH(QStringList, tiles);
    QFETCH(QString, line);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200,
        R"([{"id":1,"number":"101","bookings":[]},
            {"id":null,"number":"203","bookings":[]},
            {"id":3,"number":"201","bookings":[{"id":1,"room_id":3,"status":1,"booking_id":71}]},
            {"id":4,"number":"302","bookings":[{"id":2,"room_id":4,"status":1,"booking_id":null},
                                               {"id":3,"room_id":4,"status":1,"booking_id":88}]},
            {"number":"205","bookings":[{"id":4,"status":1,"booking_id":75}]}])");
    SingleRoomBooking board;
    showBoard(board);
    QTRY_VERIFY(shown(board).size() > 1);
    if (tab != 0)
        showTab(board, tab);
    QTRY_COMPARE(shown(board), tiles);
    QVERIFY(board.leftOutLine()->isVisible());
    QCOMPARE(board.leftOutLine()->text(), line);
}

// The board costs the same widgets for three rooms as for a thousand: the tiles are painted, and
// of the three tabs only the one on show exists (none while the rooms load).
void TestRoomBoard::onlyTheTabOnShowIsBuiltAndNoTileIsAWidget()
{
    DeskKit kit;
    const auto rooms = [](int count) {
        QList<QByteArray> out;
        for (int i = 1; i <= count; ++i)
            out.append(room(i, QString::number(100 + i), i % 3 ? QList<qint64> {} : QList<qint64> {i}));
        return list(out);
    };
    const auto widgetsOf = [&kit](const QByteArray &reply, int tab) {
        kit.service->reply("GET", "/api/bookings", 200, reply, heldReply());
        const int asked = kit.service->requests("GET", "/api/bookings").size();
        SingleRoomBooking board;
        showBoard(board);
        if (!kit.service->waitForRequests("GET", "/api/bookings", asked + 1))
            return -1;
        if (!board.findChildren<RoomTilesTab *>().isEmpty())
            return -2;
        kit.service->release();
        showTab(board, tab);
        if (!QTest::qWaitFor([&board] {
                return shown(board).size() > 1 && board.findChildren<RoomTilesTab *>().size() == 1;
            }))
            return -3;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(board.findChildren<QWidget *>().size());
    };
    for (int tab = 0; tab < 3; ++tab) {
        const int few = widgetsOf(rooms(6), tab);
        QVERIFY2(few > 0, qPrintable(QString::number(few)));
        QCOMPARE(widgetsOf(rooms(1000), tab), few);
    }
}

void TestRoomBoard::keysPressTheTileButtons_data()
{
    QTest::addColumn<QString>("script"); // keys from the tab bar, which has the focus
    QTest::addColumn<QString>("opened"); // the page opened, or the sheet: "sheet 101"

    // 101 free, 201 booked (booking 71), 102 free, in four columns.
    QTest::newRow("Enter: the first button") << "Tab Enter" << "ButtonSheetPage 1";
    QTest::newRow("Space") << "Tab Space" << "ButtonSheetPage 1";
    QTest::newRow("keypad Enter") << "Tab KeypadEnter" << "ButtonSheetPage 1";
    QTest::newRow("Tab: the second button") << "Tab Tab Enter" << "sheet 101";
    QTest::newRow("Shift+Tab back to the first") << "Tab Tab Backtab Enter" << "ButtonSheetPage 1";
    QTest::newRow("Right: the next tile") << "Tab Right Enter" << "UpdateBookingRoomPage 71";
    QTest::newRow("Right, Tab") << "Tab Right Tab Enter" << "CheckoutPage 71";
    QTest::newRow("a move starts on the first button") << "Tab Tab Right Right Enter"
                                                       << "ButtonSheetPage 2";
    QTest::newRow("Left back") << "Tab Right Right Left Space" << "UpdateBookingRoomPage 71";
    QTest::newRow("Tab past the last button leaves the board") << "Tab Tab Tab" << "(left)";
    QTest::newRow("Shift+Tab comes back on the last button") << "Tab Tab Tab Backtab Enter"
                                                             << "sheet 101";
}

// The tile buttons are painted, and reached and pressed by the keyboard: the focus ring stands on
// the button that Enter or Space then presses, as a click on it would.
void TestRoomBoard::keysPressTheTileButtons()
{
    QFETCH(QString, script);
    QFETCH(QString, opened);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200,
        list({room(1, "101"), room(3, "201", {71}), room(2, "102")}));
    kit.service->reply("GET", "/api/room/facility/1", 200, "[]");
    SingleRoomBooking board;
    showBoard(board);
    QTRY_COMPARE(shown(board).size(), 3);
    board.activateWindow();
    board.tabBar()->setFocus();
    const PageDescriptor before = innerPage();
    const QStringList words = script.split(QLatin1Char(' '));
    keys(&board, words.mid(0, words.size() - 1).join(QLatin1Char(' ')));
    TileView *view = board.currentTab()->view();
    if (opened == QLatin1String("(left)")) {
        keys(&board, words.last());
        QVERIFY(!view->hasFocus());
        QCOMPARE(innerPage(), before);
        return;
    }
    {
        // The ring in the focus colour on the button the last key presses.
        QVERIFY(view->hasFocus());
        const QRect rect = view->buttonRect(view->currentIndex().row(), view->focusedButton());
        const QImage image = view->viewport()->grab().toImage();
        QCOMPARE(QColor(image.pixel(rect.center().x(), rect.top() + 1)), theme::focus);
        QCOMPARE(QColor(image.pixel(rect.center().x(), rect.bottom() - 1)), theme::focus);
    }
    keys(&board, words.last());
    QString seen;
    if (board.sheet())
        seen = QStringLiteral("sheet ") + board.sheet()->room().number.value_or(QString());
    else if (innerPage() != before)
        seen = innerPage().name + QLatin1Char(' ') + innerPage().argument.toString();
    QCOMPARE(seen, opened);
}

// A thousand rooms: the focus comes in on a tile in view; End makes the last one current and
// scrolls it into view; Enter presses a button of a tile far down.
void TestRoomBoard::aTileFarDownIsReachedByKeys()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, freeRooms(1000, 1001));
    SingleRoomBooking board;
    showBoard(board);
    QTRY_COMPARE(shown(board).size(), 1000);
    board.activateWindow();
    board.tabBar()->setFocus();
    // Scrolled half-way down, the board takes the focus on a tile in view.
    TileView *view = board.currentTab()->view();
    QScrollBar *bar = view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum() / 2);
    keys(&board, "Tab");
    QVERIFY(view->currentIndex().row() > 0);
    QTRY_VERIFY(view->viewport()->rect().contains(view->tileRect(view->currentIndex().row())));
    keys(&board, "End");
    QCOMPARE(view->currentIndex().row(), 999);
    QTRY_VERIFY(view->viewport()->rect().contains(view->tileRect(999)));
    keys(&board, "Up Enter");
    QCOMPARE(innerPage(), (PageDescriptor {QStringLiteral("ButtonSheetPage"), QVariant(qint64(996))}));
}

// As a button: a press that is released off it presses nothing.
void TestRoomBoard::aPressReleasedOffTheButtonPressesNothing()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(1, "101")}));
    SingleRoomBooking board;
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "101") == 0);
    TileView *view = board.currentTab()->view();
    const PageDescriptor before = innerPage();
    const QRect first = view->buttonRect(0, 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->buttonRect(0, 1).center());
    QCOMPARE(innerPage(), before);
    QVERIFY(!board.sheet());
}

void TestRoomBoard::leftOutRoomsAreSaidInOneLine_data()
{
    QTest::addColumn<int>("unreadable"); // rooms whose id is not a number, after two good ones
    QTest::addColumn<int>("withoutId"); // free rooms without an id, after those
    QTest::addColumn<QString>("line"); // empty: none shown
    QTest::newRow("none") << 0 << 0 << "";
    QTest::newRow("one") << 1 << 0 << "1 record could not be read and is not shown.";
    QTest::newRow("three") << 3 << 0 << "3 records could not be read and are not shown.";
    QTest::newRow("one unreadable, one without an id")
        << 1 << 1 << "2 records could not be read and are not shown.";
}

// Rooms the board could not read, and those it cannot offer, are counted in one line over the
// tab shown, only while the rooms show; the rooms it could read stay usable.
void TestRoomBoard::leftOutRoomsAreSaidInOneLine()
{
    QFETCH(int, unreadable);
    QFETCH(int, withoutId);
    QFETCH(QString, line);
    DeskKit kit;
    QList<QByteArray> rooms {room(1, "101"), room(2, "102")};
    for (int i = 0; i < unreadable; ++i)
        rooms.append(QByteArrayLiteral(R"({"id":"x","number":"9","bookings":[]})"));
    for (int i = 0; i < withoutId; ++i)
        rooms.append(QByteArrayLiteral(R"({"id":null,"number":"8","bookings":[]})"));
    kit.service->reply("GET", "/api/bookings", 200, list(rooms), heldReply());
    SingleRoomBooking board;
    showBoard(board);
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", 1));
    QVERIFY(!board.leftOutLine()->isVisible());
    kit.service->release();
    QTRY_COMPARE(shown(board).size(), 2);
    QCOMPARE(board.leftOutLine()->isVisible() ? board.leftOutLine()->text() : QString(), line);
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
    kit.service->reply("GET", "/api/bookings", 200, freeRooms(9, 101));
    SingleRoomBooking board;
    showBoard(board, width);
    QTRY_COMPARE(shown(board).size(), 9);
    QTRY_COMPARE(board.allTab()->columns(), columns);
    TileView *view = board.allTab()->view();
    const QRect tile = view->tileRect(0);
    QVERIFY(tile.width() > 0);
    QVERIFY(qAbs(tile.width() - 1.5 * tile.height()) <= 1.5);
    // The second row starts with the tile after the first `columns`.
    QCOMPARE(view->tileRect(columns).x(), tile.x());
    QVERIFY(view->tileRect(columns).y() > tile.y());
    QCOMPARE(view->tileRect(columns - 1).y(), tile.y());

    // Another tab follows the width once it is shown.
    showTab(board, 1);
    QTRY_VERIFY(board.availableTab());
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
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "105") >= 0);
    QVERIFY(!board.sheet());
    QVERIFY(clickButton(board, "105", 1));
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

    // Escape closes it; the board stays usable under it.
    QTest::keyClick(board.sheet(), Qt::Key_Escape);
    QVERIFY(!board.sheet());
    QVERIFY(clickButton(board, "105", 1));
    QVERIFY(board.sheet());
    QVERIFY(clickButton(board, "105", 0));
    QCOMPARE(innerPage(), (PageDescriptor {QStringLiteral("ButtonSheetPage"), QVariant(qint64(5))}));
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
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "B2") >= 0);
    QVERIFY(clickButton(board, "A1", 1));
    QTRY_COMPARE(board.sheet()->facilityLines(), QStringList {QStringLiteral("1: Wifi")});

    ReplyOptions later;
    later.delayMs = 300;
    kit.service->reply("GET", secondPath, status, body, later);
    const int asked = kit.service->requests("GET", secondPath).size();
    QVERIFY(clickButton(board, second, 1));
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
    showBoard(board);
    QTRY_VERIFY(rowOf(board, "102") >= 0);
    QVERIFY(clickButton(board, "101", 1));
    QPointer<Detailsbuttonsheet> first = board.sheet();
    QVERIFY(first);
    QVERIFY(clickButton(board, "102", 1));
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
    showBoard(board);
    QTRY_COMPARE(shown(board),
        QStringList {QStringLiteral("ROOM NO: 105 green Check In/Check details")});
    QVERIFY(clickButton(board, "105", 1));
    QVERIFY(board.sheet());
    QCOMPARE(board.sheet()->generalLines(),
        (QStringList {QStringLiteral("Room Number: 105"), QStringLiteral("Type: Deluxe"),
            QStringLiteral("Rent: 4200"), QStringLiteral("Bed: 1 King"),
            QStringLiteral("Situate: East"), QStringLiteral("Facing: Sea 2")}));
    QTRY_COMPARE(board.sheet()->facilityLines(), QStringList {QStringLiteral("1: Wifi")});
}

void TestRoomBoard::aCutCaptionShowsItsWholeTextBounded_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("tip"); // what the hover shows; empty for no tooltip
    const QString long200 = QString(QLatin1Char('7')).repeated(200);
    const QString huge = QStringLiteral("<b>") + QString(QLatin1Char('9')).repeated(100000);
    QTest::newRow("short: shown whole, no tooltip") << QStringLiteral("101") << QString();
    QTest::newRow("200 characters") << long200 << QStringLiteral("ROOM NO: ") + long200;
    QTest::newRow("100,000 characters that look like markup: bounded")
        << huge << (QStringLiteral("ROOM NO: ") + huge).left(1000) + QChar(0x2026);
}

// A caption cut short on its tile shows its whole text in the program's plain tooltip, bounded
// as every tooltip is (a number of 100,000 characters filled the screen), and a whole one none.
void TestRoomBoard::aCutCaptionShowsItsWholeTextBounded()
{
    QFETCH(QString, number);
    QFETCH(QString, tip);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings", 200, list({room(1, number)}));
    SingleRoomBooking board;
    showBoard(board);
    QVERIFY(QTest::qWaitForWindowActive(&board));
    QTRY_COMPARE(rowOf(board, number), 0);
    TileView *view = board.currentTab()->view();
    const QRect tile = view->tileRect(0);
    const QPoint caption(tile.center().x(), tile.top() + 14);
    if (tip.isEmpty()) {
        QVERIFY(!pagekit::showsToolTipAtRest(view->viewport(), caption));
        return;
    }
    QCOMPARE(pagekit::toolTipProblem(view->viewport(), tip, caption), QString());
}

QTEST_MAIN(TestRoomBoard)
#include "tst_roomboard.moc"
