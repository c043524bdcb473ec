// The stops of Tab that once showed no focus, with the sample data and real keys in the program's
// window: each draws the program's focus ring (theme::focus) while it holds the focus, and none
// once Tab has gone on. The dashboard's picture tiles; the sign-up wizard's forward and back
// arrows; the room board's "Check details", which keeps the focus and its ring once the room's
// sheet has opened below the tiles (the sheet blocks nothing, so the focus stays where the keys
// are, and Escape there closes the sheet); the board's tab bar, whose ring goes round its current
// tab (once a light bar drawn through the tab's label).

#include "standalonewindow.h"

#include "app/areas.h"
#include "booking/roomtilestab.h"
#include "booking/singleroombooking.h"
#include "shell/dashbordmain.h"
#include "shell/registationpage.h"
#include "support/pagekit.h"
#include "ui/dropdowntextfrom.h"
#include "ui/focusring.h"
#include "ui/tileview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>

namespace focusrings {

// Tab from wherever the focus stands until `stop` holds it; whether it came.
bool tabTo(QWidget *window, QWidget *stop)
{
    for (int i = 0; i < 80 && QApplication::focusWidget() != stop; ++i)
        pagekit::keys(window, "Tab");
    return QApplication::focusWidget() == stop;
}

// The wizard on its second page, its first filled in as a new hotel fills it.
bool secondWizardPage(RegistationPage *wizard)
{
    const auto text = [wizard](const char *name) {
        return pagekit::field<TextFromPage>(wizard->wizardPage(0), QString::fromLatin1(name));
    };
    const auto choice = [wizard](const char *name) {
        return pagekit::field<DropdownTextFrom>(wizard->wizardPage(0), QString::fromLatin1(name));
    };
    if (!pagekit::pick(choice("Hotel type"), QStringLiteral("Resort"))
        || !pagekit::pick(
            choice("What is your role at this business?"), QStringLiteral("Manager")))
        return false;
    pagekit::type(text("Username"), QStringLiteral("seaview"));
    pagekit::type(text("Your Email"), QStringLiteral("desk@seaview.test"));
    pagekit::type(text("Your Password"), QStringLiteral("Sign-Up-pa55!"));
    pagekit::type(text("Retype Your Password"), QStringLiteral("Sign-Up-pa55!"));
    QTest::mouseClick(wizard->forwardArrow(), Qt::LeftButton);
    return QTest::qWaitFor([wizard] { return wizard->pageIndex() == 1; });
}

} // namespace focusrings

class TestFocusRings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void everyStopShowsTheFocusRing_data();
    void everyStopShowsTheFocusRing();
};

void TestFocusRings::everyStopShowsTheFocusRing_data()
{
    QTest::addColumn<QString>("stop");
    for (const char *tile : {"Combaine Booking History", "Hotel Booking", "Brinmoor",
             "Restaurant Search"}) {
        QTest::addRow("dashboard tile %s", tile) << QStringLiteral("tile:") + QString::fromLatin1(tile);
    }
    QTest::newRow("sign-up, the forward arrow") << "forward";
    QTest::newRow("sign-up, the back arrow") << "back";
    QTest::newRow("room board, Check details with its sheet open") << "details";
    QTest::newRow("room board, the tab bar on All") << "tabs";
}

void TestFocusRings::everyStopShowsTheFocusRing()
{
    QFETCH(QString, stop);
    const bool signUp = stop == QLatin1String("forward") || stop == QLatin1String("back");
    StandaloneWindow program(
        signUp ? StandaloneWindow::Start::SignInPage : StandaloneWindow::Start::SignedIn);
    QVERIFY(program.isUp());
    QWidget *window = program.window();

    QWidget *focus = nullptr; // the stop
    QRect area; // where in it its ring stands (all of it when null)
    if (stop.startsWith(QLatin1String("tile:"))) {
        auto *dashboard = qobject_cast<Dashbordmain *>(program.open({"Dashbordmain", {}}));
        QVERIFY(dashboard);
        for (DashboardTile *tile : dashboard->tiles()) {
            if (tile->title() == stop.mid(5))
                focus = tile;
        }
        QVERIFY(focus);
        QVERIFY(focusrings::tabTo(window, focus));
    } else if (signUp) {
        auto *wizard
            = qobject_cast<RegistationPage *>(program.open({"RegistationPage", {}}, true));
        QVERIFY(wizard);
        QTRY_VERIFY(!wizard->showsSpinner());
        if (stop == QLatin1String("back")) {
            QVERIFY(focusrings::secondWizardPage(wizard));
            // (The offscreen platform leaves no window active once a list picked from closed.)
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        focus = stop == QLatin1String("back") ? wizard->backArrow() : wizard->forwardArrow();
        QTRY_VERIFY(focus->isVisible());
        QTRY_VERIFY(QApplication::focusWidget());
        QVERIFY(focusrings::tabTo(window, focus));
    } else if (stop == QLatin1String("tabs")) {
        auto *board = qobject_cast<SingleRoomBooking *>(program.open({"SingleRoomBooking", {}}));
        QVERIFY(board);
        QTRY_VERIFY(board->currentTab() && board->currentTab()->view()->model()->rowCount() > 0);
        focus = board->tabBar();
        QVERIFY(focusrings::tabTo(window, focus));
        QCOMPARE(board->tabBar()->currentIndex(), 0);
        // The ring goes round the current tab, clear of its label: no line of it crosses the
        // label's middle, where a bar drawn through the label would stand.
        area = board->tabBar()->tabRect(0);
        QTRY_VERIFY(pagekit::focusRingPixels(focus, area) > 0);
        const QRect middle(area.left() + focusring::width, area.center().y() - 1,
            area.width() - 2 * focusring::width, 3);
        QCOMPARE(pagekit::focusRingPixels(focus, middle), 0);
    } else {
        auto *board = qobject_cast<SingleRoomBooking *>(program.open({"SingleRoomBooking", {}}));
        QVERIFY(board);
        QTRY_VERIFY(board->currentTab() && board->currentTab()->view()->model()->rowCount() > 0);
        TileView *view = board->currentTab()->view();
        QVERIFY(focusrings::tabTo(window, view));
        // To the first free room (its buttons "Check In" and "Check details"), then to its
        // second button, as the keys go.
        const auto buttons = [view](int row) {
            return view->model()->index(row, 0).data(TileView::ButtonsRole).toStringList();
        };
        for (int i = 0; i < 30 && !buttons(view->currentIndex().row()).contains("Check details"); ++i)
            pagekit::keys(window, "Right");
        const int room = view->currentIndex().row();
        QCOMPARE(buttons(room).value(1), QStringLiteral("Check details"));
        pagekit::keys(window, "Tab");
        QCOMPARE(view->focusedButton(), 1);
        QVERIFY(!board->sheet());
        pagekit::keys(window, "Enter");
        QTRY_VERIFY(board->sheet() && board->sheet()->isVisible());
        // The sheet opened below the tiles; the keys stay on the button that opened it.
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->focusedButton(), 1);
        area = view->buttonRect(room, 1);
        QVERIFY(view->viewport()->rect().contains(area));
        QVERIFY(pagekit::focusRingPixels(view->viewport(), area) > 0);
        // Escape where the keys are closes the sheet; they stay on the button.
        pagekit::keys(window, "Escape");
        QTRY_VERIFY(!board->sheet());
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->focusedButton(), 1);
        pagekit::keys(window, "Enter");
        QTRY_VERIFY(board->sheet() && board->sheet()->isVisible());
        focus = view->viewport();
    }

    QTRY_VERIFY(pagekit::focusRingPixels(focus, area) > 0);
    pagekit::keys(window, "Tab");
    QTRY_COMPARE(pagekit::focusRingPixels(focus, area), 0);
}

QTEST_MAIN(TestFocusRings)
#include "tst_focusrings.moc"
