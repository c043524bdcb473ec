// Start-up, the registry, the page slots and the window frames.

#include "app/areas.h"
#include "core/boxstore.h"
#include "core/registry.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/loadingscreendata.h"
#include "shell/myapp.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/themeprovider.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/slotview.h"
#include "ui/windowbuttons.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// Drives start-up and navigation in one process, through the real box store, registry and window.
// Before every test the shared singletons are emptied, a new home folder is opened and the client
// is pointed at one test service that lives as long as the test object. The frame tests then store
// a token or leave it out, call MyApp::show() and wait for the window's set-up signal before they
// look at sizes and buttons. The slot tests need no window: they change pages through
// PagecontrollerProvider and read its current and previous pages, or watch a SlotView follow it.
class TestFrames : public QObject {
    Q_OBJECT

private:
    QString documents_;
    // Pages that load data when a frame opens talk to this service, never to a real address.
    TestService service_;

    // A fresh documents folder with the four boxes open, and a fresh registry.
    void freshStart()
    {
        // The boxes and the registry's holders are shared by the whole process, so they are
        // dropped before the new folder is opened; otherwise a token or a page slot left by one
        // test would decide the first frame of the next.
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        AppWindow::destroyInstance();
        documents_ = testenv::useFreshHome() + QStringLiteral("/Documents");
        // An empty text means the store opened. QCOMPARE returns from this helper on a mismatch,
        // so the client is then left unconnected, and because the failure happens inside init() Qt
        // Test skips the test itself.
        QCOMPARE(openLocalStore(documents_), QString());
        connectServiceClient();
        service_.pointClientHere();
    }

    static QList<WindowButton::Kind> buttonKinds(QWidget *frame)
    {
        // The kinds come in child order, not by position on screen, and callers compare them as an
        // ordered list. A frame without a title bar of its own gives an empty list, which fails
        // that comparison. Only direct children are searched for the bar, so one belonging to a
        // nested widget is not taken for the frame's.
        QList<WindowButton::Kind> kinds;
        auto *titleBar = frame->findChild<QWidget *>(QStringLiteral("titleBar"), Qt::FindDirectChildrenOnly);
        if (!titleBar)
            return kinds;
        const auto buttons = titleBar->findChildren<WindowButton *>();
        for (WindowButton *b : buttons)
            kinds.append(b->kind());
        return kinds;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(service_.isListening());
        initAreas();
    }

    // Qt Test calls this before each data row as well as each test, so the two token rows, for
    // example, do not share a box.
    void init() { freshStart(); }

    void firstRunCreatesTheBoxesAndShowsTheSignInFrame()
    {
        const QStringList files = QDir(documents_).entryList(QDir::Files);
        for (const QString &box : localBoxNames()) {
            QVERIFY2(files.contains(box + QStringLiteral(".lock")), qPrintable(files.join(',')));
            // The lock file alone is not enough: for the box "theme", "theme.lock" is passed over
            // and a second file starting with "theme." must exist.
            QVERIFY2(std::any_of(files.begin(), files.end(),
                                 [&](const QString &f) { return f.startsWith(box + '.') && !f.endsWith(".lock"); }),
                     qPrintable(files.join(',')));
        }
        QCOMPARE(MyApp::firstFrame(), QStringLiteral("HomePage"));

        MyApp::show();
        AppWindow *window = AppWindow::instance();
        // The spy is attached after show() has returned, and wait() counts only emissions that
        // arrive while it runs. The test therefore relies on the set-up happening on a later turn
        // of the event loop.
        QSignalSpy setUp(window, &AppWindow::windowSetUp);
        QVERIFY(setUp.wait());
        QCOMPARE(setUp.last().at(0).toSize(), QSize(1024, 600));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->size(), QSize(1024, 600));
        QCOMPARE(window->minimumSize(), QSize(1024, 600));
        QVERIFY(window->isVisible());
        auto *home = qobject_cast<HomePage *>(window->frame());
        QVERIFY(home);
        QCOMPARE(home->betaLabel()->text(), QStringLiteral("Beta"));
        QCOMPARE(buttonKinds(home), (QList<WindowButton::Kind>{WindowButton::Minimize, WindowButton::Close}));
        // The theme box is opened and left empty.
        QVERIFY(BoxStore::instance().box(QStringLiteral("theme"))->keys().isEmpty());
    }

    void storedTokenStartsOnTheWorkFrame_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("a token") << QStringLiteral("abc|123");
        // What counts is that the key is present, not what it holds: a stored empty text still
        // leads to the work frame, while a box without the key leads to HomePage.
        QTest::newRow("the empty text") << QString();
    }

    void storedTokenStartsOnTheWorkFrame()
    {
        QFETCH(QString, token);
        // Has to be stored before firstFrame() and show(), which choose the frame from it.
        BoxStore::instance().box(QStringLiteral("logindata"))->put(QStringLiteral("token"), BoxValue::text(token));
        QCOMPARE(MyApp::firstFrame(), QStringLiteral("DashbordPage"));

        MyApp::show();
        AppWindow *window = AppWindow::instance();
        QSignalSpy setUp(window, &AppWindow::windowSetUp);
        QVERIFY(setUp.wait());
        QCOMPARE(window->size(), QSize(1083, 600));
        auto *dashboard = qobject_cast<DashbordPage *>(window->frame());
        QVERIFY(dashboard);
        QCOMPARE(dashboard->menuPane()->width(), 300);
        QCOMPARE(buttonKinds(dashboard),
                 (QList<WindowButton::Kind>{WindowButton::Minimize, WindowButton::Maximize, WindowButton::Close}));
    }

    // A page opened without what it needs (a stale or hand-made descriptor) says "Nothing to
    // show." in the window's light text: in the palette's black it could not be read on the dark
    // frame.
    void anInertPageCanBeRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("a booking's") << QStringLiteral("ButtonSheetPage");
        QTest::newRow("a ledger entry's") << QStringLiteral("UpdatebanktransitionPage");
        QTest::newRow("a record's") << QStringLiteral("EditDiscountPage");
    }

    void anInertPageCanBeRead()
    {
        QFETCH(QString, page);
        BoxStore::instance().box(QStringLiteral("logindata"))->put(QStringLiteral("token"), BoxValue::text("abc|123"));
        MyApp::show();
        AppWindow *window = AppWindow::instance();
        QTRY_VERIFY(qobject_cast<DashbordPage *>(window->frame()) && window->isVisible());
        // The invalid QVariant is the missing record: the page gets its name but nothing to load.
        Registry::instance().get<PagecontrollerProvider>()->secoundscreenchange({page, QVariant()});
        // Searches afresh on each call, since the page may be built only after the change was
        // asked for. The null result keeps QTRY_VERIFY trying, and the assignment inside it keeps
        // the label found by the successful try.
        const auto shown = [window]() -> QLabel * {
            for (QLabel *label : window->findChildren<QLabel *>()) {
                if (label->isVisible() && label->text() == QLatin1String("Nothing to show."))
                    return label;
            }
            return nullptr;
        };
        QLabel *line = nullptr;
        QTRY_VERIFY((line = shown()) != nullptr);
        // The line's text is drawn light: some of its pixels stand well above the frame's dark.
        const QRect area(line->mapTo(window, QPoint(0, 0)), line->size());
        // Grabbing from the window, not from the label, takes in the background the frame paints
        // behind the text. The loops run over the image's own size, which exceeds the label's on a
        // scaled screen.
        const QImage shot = window->grab(area).toImage();
        int light = 0;
        // Each comparison adds 0 or 1. A grey of 200 counts and one of 180 does not; black text on
        // a dark ground would leave the sum near 0, below the 21 pixels needed.
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                light += QColor(shot.pixel(x, y)).lightness() > 180;
        }
        QVERIFY2(light > 20, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
    }

    void registryMakesOneHolderPerClassOnFirstLookUp()
    {
        QVERIFY(!Registry::instance().isCreated("ThemeProvider"));
        ThemeProvider *first = Registry::instance().get<ThemeProvider>();
        QCOMPARE(Registry::instance().get<ThemeProvider>(), first);
        QVERIFY(Registry::instance().isCreated("ThemeProvider"));
        // Looking up one holder must not create the others; order() lists the classes whether or
        // not they have been created.
        QVERIFY(!Registry::instance().isCreated("HomeSearchProvider"));
        QCOMPARE(Registry::order().size(), 51);
        QCOMPARE(Registry::order().first(), QStringLiteral("PagecontrollerProvider"));
        QCOMPARE(Registry::order().last(), QStringLiteral("TourGuideprovider"));
    }

    void themePicturesLoadAtTheirHeights()
    {
        ThemeProvider *theme = Registry::instance().get<ThemeProvider>();
        QCOMPARE(theme->count(), 51);
        for (int i = 0; i < theme->count(); ++i) {
            const ThemeProvider::Picture &p = theme->picture(i);
            QVERIFY2(!p.pixmap.isNull(), qPrintable(p.asset));
            // The pixmap's height is in device pixels and the table's is not: 140 pixels at a
            // ratio of 2 match a height of 70.
            QCOMPARE(qRound(p.pixmap.height() / p.pixmap.devicePixelRatio()), p.height);
        }
        // The dashboard tiles are the four pictures 70 high.
        QList<int> tiles;
        for (int i = 0; i < theme->count(); ++i)
            if (theme->picture(i).height == 70)
                tiles.append(i);
        QCOMPARE(tiles, (QList<int>{0, 11, 14, 19}));
    }

    void pageSlotsKeepCurrentAndPrevious()
    {
        auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
        const PageDescriptor dashboard{QStringLiteral("Dashbordmain"), {}};
        const PageDescriptor rooms{QStringLiteral("AllroomPage"), {}};
        const PageDescriptor discount{QStringLiteral("NewDailyCostPage"), QStringLiteral("3")};

        // Before any navigation a back arrow shows the same page again.
        QCOMPARE(pageSlots->innerPrevious(), pageSlots->innerCurrent());
        QCOMPARE(pageSlots->outerPrevious(), pageSlots->outerCurrent());
        QCOMPARE(pageSlots->outerCurrent().name, QStringLiteral("HotelLoginPage"));
        // Previous and current are both the dashboard here, so the swap changes nothing.
        pageSlots->back();
        QCOMPARE(pageSlots->innerCurrent(), dashboard);

        // As previous/current, the slot goes from dashboard/dashboard to dashboard/rooms, then to
        // rooms/discount. Only one step back is remembered, so the dashboard is now out of reach
        // of back().
        pageSlots->secoundscreenchange(rooms);
        pageSlots->secoundscreenchange(discount);
        QCOMPARE(pageSlots->innerPrevious(), rooms);
        // Two back arrows in a row swap previous and current each time.
        pageSlots->back();
        QCOMPARE(pageSlots->innerCurrent(), rooms);
        QCOMPARE(pageSlots->innerPrevious(), discount);
        pageSlots->back();
        QCOMPARE(pageSlots->innerCurrent(), discount);
        QCOMPARE(pageSlots->innerPrevious(), rooms);

        // Handing a slot the page it shows makes that page the previous one too.
        pageSlots->secoundscreenchange(discount);
        QCOMPARE(pageSlots->innerPrevious(), discount);
        QCOMPARE(pageSlots->innerCurrent(), discount);
        // The outer slot is untouched by all this.
        QCOMPARE(pageSlots->outerCurrent().name, QStringLiteral("HotelLoginPage"));
    }

    void slotViewBuildsAFreshPageForEachChange()
    {
        int built = 0;
        PageTable::instance().add(QStringLiteral("CountingPage"), [&built](const PageDescriptor &d) {
            ++built;
            auto *w = new QLabel(d.argument.toString());
            w->setObjectName(QStringLiteral("CountingPage"));
            return w;
        });
        auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
        SlotView view(SlotView::Inner);
        pageSlots->secoundscreenchange({QStringLiteral("CountingPage"), QStringLiteral("a")});
        QTRY_COMPARE(built, 1);
        // A QPointer turns null if the slot deletes the old page, so the later comparison cannot
        // be fooled by a new page allocated at the same address.
        QPointer<QWidget> first = view.page();
        QCOMPARE(qobject_cast<QLabel *>(first.data())->text(), QStringLiteral("a"));

        // The same page again is a new object with empty state; an outer change does not touch it.
        pageSlots->secoundscreenchange({QStringLiteral("CountingPage"), QStringLiteral("a")});
        QTRY_COMPARE(built, 2);
        QVERIFY(view.page() != first.data());
        pageSlots->screenchange({QStringLiteral("LoginmessagePage"), {}});
        // Lets any rebuild that was queued run first; without this the count would still be 2 even
        // if the outer change did reach the inner slot.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(built, 2);
    }

    // "Log Out" covers the work frame with the loading screen at once, until the reply; a refused
    // sign-out brings the work frame back at the loading screen's size.
    void signOutCoversTheWorkFrameWithTheLoadingScreen()
    {
        BoxStore::instance().box(QStringLiteral("logindata"))->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("t")));
        // The refusal is held back until release(), which leaves time to examine the loading
        // screen while the sign-out is pending.
        ReplyOptions held;
        held.held = true;
        service_.reply("POST", "/api/hotel-logout", 422,
            QByteArray(R"({"errors":"Try again"})"), held);
        MyApp::show();
        AppWindow *window = AppWindow::instance();
        QSignalSpy setUp(window, &AppWindow::windowSetUp);
        QVERIFY(setUp.wait());
        auto *dashboard = qobject_cast<DashbordPage *>(window->frame());
        QVERIFY(dashboard);
        auto *menu = dashboard->findChild<DrawerPage *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->logoutRow()->isVisible());

        QTest::mouseClick(menu->logoutRow(), Qt::LeftButton);
        // Checked without waiting, because the cover has to be there as soon as the click has been
        // handled, before any reply.
        QVERIFY(dashboard->loadingScreen());
        QVERIFY(dashboard->loadingScreen()->isVisible());
        QCOMPARE(dashboard->loadingScreen()->geometry(), dashboard->rect());
        // A second set-up signal: the window shrinks from the work frame's 1083 to the loading
        // screen's 1024.
        QVERIFY(setUp.wait());
        QCOMPARE(setUp.last().at(0).toSize(), QSize(1024, 600));
        QVERIFY(service_.waitForRequests("POST", "/api/hotel-logout", 1));

        service_.release();
        QTRY_VERIFY(!dashboard->loadingScreen());
        // The same frame object comes back, not a rebuilt one, and the width stays at 1024 instead
        // of returning to 1083. The single request shows that the refused sign-out was not sent
        // again.
        QCOMPARE(window->frame(), dashboard);
        QCOMPARE(window->size(), QSize(1024, 600));
        QCOMPARE(service_.requests("POST", "/api/hotel-logout").size(), 1);
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
