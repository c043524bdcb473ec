// The dashboard: its tiles and their layout by window height, the date-range box that a tile
// opens and the search page that OK opens, and the sign-in token check at each rebuild.

#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "shell/dashbordmain.h"
#include "shell/dashbordpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/homesearchprovider.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/themeprovider.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/customdatetimebox.h"
#include "ui/iconfont.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetitlebar.h"
#include "ui/seams.h"
#include "ui/slotview.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using testenv::consoleLines;

// Requests to this path are what the tests count to tell how many token checks were made.
const QString tokenPath = QStringLiteral("/api/api-token");

} // namespace

// The registry, the main window, the box store and the clock are shared by the whole process. init
// and cleanup therefore run around each test and each data row to set them up again.
class TestDashboard : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestService> service_;
    std::unique_ptr<Dashbordmain> dashboard_;

    // The width is fixed because the layout tests vary only the height. dashboard_ owns the
    // result, so a second call destroys the dashboard opened before and leaves earlier pointers to
    // it dangling.
    Dashbordmain *openDashboard(int height = 600)
    {
        dashboard_ = std::make_unique<Dashbordmain>();
        dashboard_->resize(1083, height);
        dashboard_->show();
        if (!QTest::qWaitForWindowExposed(dashboard_.get()))
            qWarning("the dashboard was not exposed");
        return dashboard_.get();
    }

    // Waits until the opening's token check has been sent and answered.
    bool openingCheckDone()
    {
        // The request is waited for first: before it is sent, tokenCheckRunning can still be
        // false, and the loop below would take that for a finished check.
        if (!service_->waitForRequests("GET", tokenPath, 1))
            return false;
        // Gives up after 500 rounds of 10 ms, about five seconds. qWait keeps the event loop
        // running, without which the reply could not arrive.
        for (int i = 0; i < 500 && dashboard_->tokenCheckRunning(); ++i)
            QTest::qWait(10);
        return !dashboard_->tokenCheckRunning();
    }

    // Returns null both when the click opened no box and when the box never got onto the screen,
    // so callers verify the result before using it.
    CustomDatetimebox *openBox(int tile)
    {
        QTest::mouseClick(dashboard_->tiles().at(tile), Qt::LeftButton);
        CustomDatetimebox *box = dashboard_->dateBox();
        if (box && !QTest::qWaitForWindowExposed(box))
            return nullptr;
        return box;
    }

private Q_SLOTS:
    void initTestCase()
    {
        testenv::captureConsole();
        initShell();
    }

    void init()
    {
        // The boxes of the previous test are closed before the store is opened in a fresh home, so
        // that no stored value carries over.
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        AppWindow::destroyInstance();
        // openLocalStore reports a failure as text; an empty string means that the store is open.
        // It has to be, as the token is put into one of its boxes next.
        QCOMPARE(openLocalStore(testenv::useFreshHome() + QStringLiteral("/Documents")), QString());
        BoxStore::instance()
            .box(QStringLiteral("logindata"))
            ->put(QStringLiteral("token"), BoxValue::text("tok-1"));
        connectServiceClient();
        service_ = std::make_unique<TestService>();
        QVERIFY(service_->isListening());
        service_->pointClientHere();
        // The token is still known: the check answers the token itself.
        service_->reply("GET", tokenPath, 200, QByteArray("tok-1"), ReplyOptions {"text/plain"});
        // The expected ranges are written out as dates, so the day is fixed: every quick range
        // below is counted from 15 March 2027.
        Clock::setToday(QDate(2027, 3, 15));
        consoleLines().clear();
    }

    void cleanup()
    {
        // The dashboard goes first, while the holders it listens to and the service that may still
        // be answering its token check exist.
        dashboard_.reset();
        AppWindow::destroyInstance();
        Registry::instance().reset();
        service_.reset();
        Clock::setNow(QDateTime());
    }

    void showsFourPictureTiles()
    {
        Dashbordmain *dashboard = openDashboard();
        auto *title = dashboard->findChild<PageTitleBar *>();
        QVERIFY(title);
        QCOMPARE(title->titleLabel()->text(), QStringLiteral("Dashboard"));

        const QList<DashboardTile *> tiles = dashboard->tiles();
        QCOMPARE(tiles.size(), 4);
        const QStringList titles
            = {"Combaine Booking History", "Hotel Booking", "Brinmoor", "Restaurant Search"};
        const int pictures[] = {0, 11, 14, 19};
        auto *theme = Registry::instance().get<ThemeProvider>();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tiles[i]->title(), titles[i]);
            QVERIFY(!tiles[i]->picture().isNull());
            // Equal cache keys mean that the tile shows the very pixmap the theme holds, not just
            // one that looks alike.
            QCOMPARE(tiles[i]->picture().cacheKey(), theme->pixmap(pictures[i]).cacheKey());
            QCOMPARE(theme->picture(pictures[i]).height, 70);
            // Makes sure that the font was loaded; without this, two empty family names would pass
            // the next comparison.
            QVERIFY(!IconFont::balsamiqFamily().isEmpty());
            QCOMPARE(tiles[i]->font().family(), IconFont::balsamiqFamily());
        }
    }

    // The rows sit on both sides of each step: 744 to 745 goes from 5 columns to 6, and 674 to 675
    // from 4 to 5.
    void columnsFollowTheWindowHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::newRow("745") << 745 << 6;
        QTest::newRow("744") << 744 << 5;
        QTest::newRow("675") << 675 << 5;
        QTest::newRow("674") << 674 << 4;
    }

    void columnsFollowTheWindowHeight()
    {
        QFETCH(int, height);
        QFETCH(int, columns);
        // Start on the other side of the threshold, so the resize itself must reflow the grid.
        Dashbordmain *dashboard = openDashboard(height > 700 ? 600 : 800);
        QVERIFY(openingCheckDone());
        // Rows 745 and 744 grow from 600, rows 675 and 674 shrink from 800. Each crosses at least
        // one step, so the right count cannot be left over from the opening.
        dashboard->resize(1083, height);
        QTRY_COMPARE(dashboard->grid()->columns(), columns);
        QTRY_VERIFY(consoleLines().contains(QStringLiteral("heigth %1").arg(height)));
        QVERIFY(consoleLines().contains(QStringLiteral("width 1083")));

        // Tiles 1.2 times as wide as high, 10 apart, in one row.
        const QList<DashboardTile *> tiles = dashboard->tiles();
        // QRect::right is x + width - 1, hence the extra 1. A tile at 0 that is 100 wide has its
        // right edge at 99, and with the next one at 110 the gap is 110 - 99 - 1 = 10.
        QTRY_COMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 10);
        QCOMPARE(tiles[0]->y(), tiles[3]->y());
        // Widths and heights are whole pixels, so the ratio is allowed to be off by up to 2.
        QVERIFY(qAbs(tiles[0]->width() - 1.2 * tiles[0]->height()) <= 2);
    }

    void tileOpensItsSearchWithTheChosenRange_data()
    {
        QTest::addColumn<int>("tile");
        // A small script that the test plays in order; "click" carries its date in the same
        // string.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("range");

        QTest::newRow("OK at once: today to today, unpadded")
            << 0 << QStringList {"ok"} << "Combainbookingsearchpage"
            << QStringList {"2027-3-15", "2027-3-15"};
        // Today sets only the start, as a full timestamp. The end keeps the unpadded text the box
        // opened with, which is why the two are written differently.
        QTest::newRow("Today reports no end")
            << 1 << QStringList {"today", "ok"} << "HotelBookingSearchPage"
            << QStringList {"2027-03-15 00:00:00.000", "2027-3-15"};
        QTest::newRow("Custom range, then Today keeps the custom end")
            << 2 << QStringList {"custom", "click 2027-03-04", "click 2027-03-10", "today", "ok"}
            << "Brinmoorbookingsearchpage" << QStringList {"2027-03-15 00:00:00.000", "2027-03-10"};
        QTest::newRow("CANCEL keeps the texts for the next tile")
            << 3 << QStringList {"last7", "cancel", "reopen", "ok"} << "ResturentHistorySearchPage"
            << QStringList {"2027-03-08 00:00:00.000", "2027-03-15 00:00:00.000"};
        // Last Month runs from the same day one month earlier to today, 15 February to 15 March,
        // and not over the calendar month of February.
        QTest::newRow("Last Month")
            << 0 << QStringList {"lastmonth", "ok"} << "Combainbookingsearchpage"
            << QStringList {"2027-02-15 00:00:00.000", "2027-03-15 00:00:00.000"};
    }

    void tileOpensItsSearchWithTheChosenRange()
    {
        QFETCH(int, tile);
        QFETCH(QStringList, steps);
        QFETCH(QString, page);
        QFETCH(QStringList, range);

        Dashbordmain *dashboard = openDashboard();
        auto *search = Registry::instance().get<HomeSearchProvider>();
        // Gives the search holder a commission of 5 beforehand; otherwise the 0 expected after OK
        // would not prove that it was reset.
        QVERIFY(search->getcomisionvalue(QStringLiteral("5")));
        auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
        const PageDescriptor before = pageSlots->innerCurrent();

        CustomDatetimebox *box = openBox(tile);
        QVERIFY(box);
        for (const QString &step : steps) {
            if (step == "ok") {
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            } else if (step == "cancel") {
                // Once the box has closed, the local pointer to it is no longer valid. The row
                // with "cancel" therefore has "reopen" as its next step, which fetches a new one.
                QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
                QTRY_VERIFY(!dashboard->dateBox());
                QCOMPARE(pageSlots->innerCurrent(), before);
            } else if (step == "reopen") {
                box = openBox(tile);
                QVERIFY(box);
            } else if (step == "today") {
                QTest::mouseClick(box->quickButton(CustomDatetimebox::Today), Qt::LeftButton);
            } else if (step == "last7") {
                QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
            } else if (step == "lastmonth") {
                QTest::mouseClick(box->quickButton(CustomDatetimebox::LastMonth), Qt::LeftButton);
            } else if (step == "custom") {
                QTest::mouseClick(box->quickButton(CustomDatetimebox::Custom), Qt::LeftButton);
            } else if (step.startsWith("click ")) {
                const QDate date = QDate::fromString(step.mid(6), Qt::ISODate);
                const QRect cell = box->calendar()->cellRect(date);
                // Checked before the click, so a date without a cell fails here instead of as a
                // click in the wrong place.
                QVERIFY(!cell.isEmpty());
                QTest::mouseClick(box->calendar(), Qt::LeftButton, {}, cell.center());
            }
        }

        QCOMPARE(pageSlots->innerCurrent(), (PageDescriptor {page, range}));
        // OK reset the searches and closed the box.
        QCOMPARE(search->commissionPercent(), std::optional<Money>(0));
        QTRY_VERIFY(!dashboard->dateBox());
    }

    void quickRangeReachesTheServiceEncoded()
    {
        // The work area as the frame shows it: the slot builds the result page that OK names.
        service_->reply("GET", "/api/combine-booking", 200, QByteArray("[]"));
        SlotView area(SlotView::Inner);
        area.resize(1083, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The registry was reset in init, so the inner slot stands at its starting page, which has
        // to be the dashboard.
        auto *dashboard = qobject_cast<Dashbordmain *>(area.page());
        QVERIFY(dashboard);

        QTest::mouseClick(dashboard->tiles().at(0), Qt::LeftButton);
        QTRY_VERIFY(dashboard->dateBox());
        CustomDatetimebox *box = dashboard->dateBox();
        QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
        QTest::mouseClick(box->okButton(), Qt::LeftButton);

        QVERIFY(service_->waitForRequests("GET", "/api/combine-booking", 1));
        // The raw query is compared so that the encoding shows: the spaces of both timestamps
        // become %20, while the colons stay as they are.
        QCOMPARE(service_->requests("GET", "/api/combine-booking").first().rawQuery,
            QByteArray("start_date=2027-03-08%2000:00:00.000&end_date=2027-03-15%2000:00:00.000"));
        QTRY_COMPARE(QString::fromLatin1(area.page()->metaObject()->className()),
            QStringLiteral("Combainbookingsearchpage"));
        // Lets the result page finish its load before the slot view and the service go away.
        QTRY_VERIFY(!Registry::instance().get<HomeSearchProvider>()->loading());
    }

    void eachRebuildChecksTheToken_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("pictures holder notifies") << "theme";
        QTest::newRow("search holder notifies") << "search";
        QTest::newRow("sign-in holder notifies") << "form";
        QTest::newRow("window resized") << "resize";
        QTest::newRow("date-range box reports an end") << "end";
    }

    void eachRebuildChecksTheToken()
    {
        QFETCH(QString, event);
        Dashbordmain *dashboard = openDashboard();
        // A rebuild starts no check while one is running, so the opening's check has to end first.
        // The count of 1 is then the base from which a second request can only come from the
        // event.
        QVERIFY(openingCheckDone());
        QCOMPARE(service_->requests("GET", tokenPath).size(), 1);
        const RecordedRequest first = service_->requests("GET", tokenPath).first();
        QCOMPARE(first.header("authorization"), QByteArray("Bearer tok-1"));

        if (event == "theme")
            Registry::instance().get<ThemeProvider>()->notifyListeners();
        else if (event == "search")
            Registry::instance().get<HomeSearchProvider>()->notifyListeners();
        else if (event == "form")
            Registry::instance().get<FormDataProvider>()->notifyListeners();
        else if (event == "resize")
            dashboard->resize(1083, 700);
        else {
            CustomDatetimebox *box = openBox(0);
            QVERIFY(box);
            // A quick range that sets an end is needed here: Today reports none, as the range rows
            // above show.
            QTest::mouseClick(box->quickButton(CustomDatetimebox::Last7Days), Qt::LeftButton);
        }
        QVERIFY(service_->waitForRequests("GET", tokenPath, 2));
    }

    void checkIsSkippedWhileOneRuns()
    {
        ReplyOptions slow;
        slow.contentType = "text/plain";
        slow.delayMs = 400;
        // The slow reply serves one request only. The check after it falls back to the lasting
        // reply from init, which answers without the delay.
        service_->replyOnce("GET", tokenPath, 200, QByteArray("tok-1"), slow);

        Dashbordmain *dashboard = openDashboard();
        QVERIFY(service_->waitForRequests("GET", tokenPath, 1));
        QVERIFY(dashboard->tokenCheckRunning());
        // Rebuilds while the check is on its way start no other check.
        Registry::instance().get<ThemeProvider>()->notifyListeners();
        Registry::instance().get<HomeSearchProvider>()->notifyListeners();
        Registry::instance().get<FormDataProvider>()->notifyListeners();
        // At 760 the grid needs 6 columns, so reaching that count shows that the rebuilds were
        // handled while the 400 ms reply was still on its way.
        dashboard->resize(1083, 760);
        QTRY_COMPARE(dashboard->grid()->columns(), 6); // those rebuilds have run
        QVERIFY(dashboard->tokenCheckRunning());

        QTRY_VERIFY(!dashboard->tokenCheckRunning());
        // Looked at only after the check has ended, so a check that had been put off until then
        // instead of skipped would have a chance to show.
        QCOMPARE(service_->requests("GET", tokenPath).size(), 1);
        // Once it has ended, the next rebuild checks again.
        Registry::instance().get<HomeSearchProvider>()->notifyListeners();
        QVERIFY(service_->waitForRequests("GET", tokenPath, 2));
    }

    // The refused token must lead from the dashboard's frame to the home page and be removed from
    // the store. The final wait allows up to three checks in all and fails if a fourth arrives
    // within 500 ms.
    void expiredSignInEndsWithoutRepeatingChecks()
    {
        service_->reply("GET", tokenPath, 401, QByteArray(R"({"message":"Unauthenticated."})"));
        // The inner slot is set before the frame is built, so that the frame comes up with the
        // dashboard inside and its token check runs.
        Registry::instance().get<PagecontrollerProvider>()->secoundscreenchange(
            PageDescriptor {QStringLiteral("Dashbordmain"), {}});
        AppWindow::instance()->show();
        replaceFrame(QStringLiteral("DashbordPage"));
        QTRY_VERIFY(qobject_cast<HomePage *>(AppWindow::instance()->frame()));
        QTRY_VERIFY(BoxStore::instance()
                        .box(QStringLiteral("logindata"))
                        ->get(QStringLiteral("token"))
                        .isNull());
        // However the frame change and the last rebuilds interleave, the checks stop.
        QVERIFY(!service_->waitForRequests("GET", tokenPath, 4, 500));
    }
};

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
