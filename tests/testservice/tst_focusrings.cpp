// The stops of Tab that once showed no focus, with the sample data and real keys in the program's
// window: each draws the program's focus ring (theme::focus) while it holds the focus, and none
// once Tab has gone on. The dashboard's picture tiles; the sign-up wizard's forward and back
// arrows; the room board's "Check details", which keeps the focus and its ring once the room's
// sheet has opened below the tiles (the sheet blocks nothing, so the focus stays where the keys
// are, and Escape there closes the sheet); the board's tab bar, whose ring goes round its current
// tab (once a light bar drawn through the tab's label).
//
// The menu's rows, "Log Out" and the logo's pencil draw the ring too, reached by Tab and by
// Shift+Tab, with the pointer over them or not: the ring goes all round the row and stands out
// at least 3:1 from the row's look without the focus (a lighter fill marked the focus at 1.45:1,
// and a row under the pointer showed its hover colour instead). And on a tab bar and a check box
// the ring is the only mark of the focus: the pictures with and without it differ only on the
// ring's line (the platform's focus frame drew a grey bar through the label of the board's tab,
// a frame tight round the label of a booking's tab; a check box showed only a blue edge).

#include "menurows.h"
#include "pagewalk.h"
#include "standalonewindow.h"

#include "app/areas.h"
#include "booking/roomtilestab.h"
#include "booking/singleroombooking.h"
#include "restaurant/menus/edittodaymenupage.h"
#include "restaurant/menus/newtodaymenupage.h"
#include "rooms/newroomfacilitypage.h"
#include "shell/dashbordmain.h"
#include "shell/drawerpage.h"
#include "shell/registationpage.h"
#include "support/pagekit.h"
#include "ui/buttonlook.h"
#include "ui/dropdowntextfrom.h"
#include "ui/focusring.h"
#include "ui/theme.h"
#include "ui/tileview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>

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

// Tab (or Shift+Tab) from wherever the focus stands until `stop` holds it; whether it came.
bool keyTo(QWidget *window, QWidget *stop, bool forward)
{
    for (int i = 0; i < 120 && QApplication::focusWidget() != stop; ++i)
        pagekit::keys(window, forward ? "Tab" : "Backtab");
    return QApplication::focusWidget() == stop;
}

// The pointer leaves `widget` for its window's lower right corner, off the menu and the stops
// tried. (It moves on the widget first: a window that shows under the pointer lets the widget
// there take it for a hover without Qt knowing which one it was, so a move elsewhere alone would
// leave that widget hovered for good; and Qt takes no move to where the pointer already is.)
void pointerAway(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint middle = widget->rect().center();
    QTest::mouseMove(widget, middle);
    QTest::mouseMove(widget, middle + QPoint(1, 0));
    QTest::mouseMove(window, QPoint(window->width() - 40, window->height() - 40));
}

// What `widget` looks like in its window, over what stands behind it.
QImage seen(QWidget *widget)
{
    QWidget *window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What is wrong with the ring that `focused` shows round the whole of its picture, against
// `unfocused`, the same place without the focus; empty when nothing. The ring is the pixels that
// the focus turned to its colour, or within a few steps of it where a curve shades it (a light
// blue icon is no part of it): some stand near the
// middle of each side, within 3 pixels of its edge, and each stands out at least 3:1 from the
// same pixel without the focus.
QString ringProblem(const QImage &focused, const QImage &unfocused)
{
    const QRgb ring = theme::focus.rgb();
    const int w = focused.width();
    const int h = focused.height();
    const auto isRing = [&](int x, int y) {
        const QRgb p = focused.pixel(x, y);
        return p != unfocused.pixel(x, y)
            && std::max({std::abs(qRed(p) - qRed(ring)), std::abs(qGreen(p) - qGreen(ring)),
                   std::abs(qBlue(p) - qBlue(ring))})
            <= 12;
    };
    double least = 21;
    int pixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isRing(x, y)) {
                ++pixels;
                least = std::min(least,
                    theme::contrast(QColor(focused.pixel(x, y)), QColor(unfocused.pixel(x, y))));
            }
        }
    }
    if (pixels == 0)
        return QStringLiteral("no ring shows");
    const int band = 3;
    const QList<QPair<QString, QRect>> sides {
        {QStringLiteral("left"), QRect(0, h / 3, band, h / 3)},
        {QStringLiteral("right"), QRect(w - band, h / 3, band, h / 3)},
        {QStringLiteral("top"), QRect(w / 3, 0, w / 3, band)},
        {QStringLiteral("bottom"), QRect(w / 3, h - band, w / 3, band)}};
    for (const auto &[side, area] : sides) {
        bool found = false;
        for (int y = area.top(); y <= area.bottom() && !found; ++y) {
            for (int x = area.left(); x <= area.right() && !found; ++x)
                found = isRing(x, y);
        }
        if (!found)
            return QStringLiteral("the ring does not reach the %1 side").arg(side);
    }
    if (least < 3)
        return QStringLiteral("the ring stands out only %1:1 from the look without the focus")
            .arg(least, 0, 'f', 2);
    return {};
}

// Where `focused` differs from `unfocused` off the ring's line (empty when nowhere): the ring is
// the rectangle round the pixels in the focus colour (`ring`), its line the focusring::width
// pixels inside its edge, with its rounded corners (the arc and its shading within the ring's
// radius and width of the corner).
QString marksBesideTheRing(const QImage &focused, const QImage &unfocused, QRect *ring)
{
    const QRgb colour = theme::focus.rgb();
    QRect box;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
        }
    }
    *ring = box;
    if (box.isEmpty())
        return QStringLiteral("no ring shows");
    constexpr int corner = 4 + focusring::width;
    const auto onLine = [&box](int x, int y) {
        if (!box.contains(x, y))
            return false;
        const int dx = std::min(x - box.left(), box.right() - x);
        const int dy = std::min(y - box.top(), box.bottom() - y);
        return std::min(dx, dy) < focusring::width || (dx < corner && dy < corner);
    };
    int off = 0;
    QPoint first;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y) && !onLine(x, y)) {
                if (off++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (off == 0)
        return {};
    return QStringLiteral("%1 pixels change off the ring's line, the first at (%2, %3)")
        .arg(off)
        .arg(first.x())
        .arg(first.y());
}

} // namespace focusrings

Q_DECLARE_METATYPE(buttonlook::Look)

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
    void everyMenuRowShowsTheRing_data();
    void everyMenuRowShowsTheRing();
    void theRingIsTheOnlyMark_data();
    void theRingIsTheOnlyMark();
    void everyButtonLookShowsTheRing_data();
    void everyButtonLookShowsTheRing();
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

void TestFocusRings::everyMenuRowShowsTheRing_data()
{
    QTest::addColumn<QStringList>("path"); // the row in the menu (menurows::shownRow), or "pencil"
    QTest::addColumn<bool>("forward"); // reached by Tab, else by Shift+Tab
    QTest::addColumn<bool>("pointer"); // the pointer over the row
    const QList<QPair<const char *, QStringList>> rows {
        {"DashBoard", {QStringLiteral("DashBoard")}},
        {"a group", {QStringLiteral("Hotel Management")}},
        {"a panel in a group", {QStringLiteral("Hotel Management"), QStringLiteral("Hotel Info")}},
        {"a page's row",
            {QStringLiteral("Hotel Management"), QStringLiteral("Hotel Info"),
                QStringLiteral("Hotel Profile")}},
        {"Log Out", {QStringLiteral("Log Out")}},
        {"the logo's pencil", {QStringLiteral("pencil")}},
    };
    for (const auto &[name, path] : rows) {
        for (const bool forward : {true, false}) {
            for (const bool pointer : {false, true}) {
                QTest::addRow("%s, %s, %s", name, forward ? "Tab" : "Shift+Tab",
                    pointer ? "the pointer over it" : "the pointer away")
                    << path << forward << pointer;
            }
        }
    }
}

// The row's look without the focus, with the focus on the stop before it (after it, for
// Shift+Tab) and the pointer where the row says; then the key that brings the focus onto it: the
// ring, all round, at least 3:1 against that look.
void TestFocusRings::everyMenuRowShowsTheRing()
{
    QFETCH(QStringList, path);
    QFETCH(bool, forward);
    QFETCH(bool, pointer);
    StandaloneWindow program;
    QVERIFY(program.isUp());
    QWidget *window = program.window();
    auto *menu = window->findChild<DrawerPage *>();
    QVERIFY(menu);
    QWidget *row = nullptr;
    if (path == QStringList {QStringLiteral("pencil")})
        row = menu->logoEditButton();
    else if (path == QStringList {QStringLiteral("Log Out")})
        row = menu->logoutRow();
    else
        row = menurows::shownRow(menu, path);
    QVERIFY(row);
    // (Clicks opened the panels: the window takes the keys again.)
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    // The stop beside the row, reached by the keys.
    QVERIFY(focusrings::keyTo(window, row, forward));
    pagekit::keys(window, forward ? "Backtab" : "Tab");
    QVERIFY(QApplication::focusWidget() != row);
    const auto placePointer = [&] {
        if (pointer)
            QTest::mouseMove(row, row->rect().center());
        else
            focusrings::pointerAway(row);
    };
    placePointer();
    QTRY_COMPARE(row->underMouse(), pointer);
    const QImage unfocused = focusrings::seen(row);

    pagekit::keys(window, forward ? "Tab" : "Backtab");
    QCOMPARE(QApplication::focusWidget(), row);
    // (The menu may have scrolled the row under a pointer that stayed.)
    placePointer();
    QTRY_COMPARE(row->underMouse(), pointer);
    QString problem;
    QTRY_VERIFY2((problem = focusrings::ringProblem(focusrings::seen(row), unfocused)).isEmpty(),
        qPrintable(problem));
}

void TestFocusRings::theRingIsTheOnlyMark_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::addColumn<QString>("stop"); // "tabs", or the check box
    QTest::newRow("the room board's tabs") << PageDescriptor {"SingleRoomBooking", {}} << "tabs";
    QTest::newRow("a booking's Update Now tabs")
        << PageDescriptor {"UpdateBookingRoomPage", QStringLiteral("501")} << "tabs";
    QTest::newRow("a booking's Check Out tabs")
        << PageDescriptor {"CheckoutPage", QStringLiteral("501")} << "tabs";
    QTest::newRow("New Room Facility, a facility's tick box")
        << PageDescriptor {"NewRoomFacilityPage", {}} << "facility";
    QTest::newRow("New Menu, the tick box over the items")
        << PageDescriptor {"NewtodaymenuPage", {}} << "all items";
    QTest::newRow("Today Menu Update, a row's tick box")
        << PageDescriptor {"Edittodaymenupage", 1} << "menu row";
}

// The stop reached by the keys (Tab away from it and Shift+Tab back), the pointer away: its
// picture with the focus differs from the one without only on the ring's line.
void TestFocusRings::theRingIsTheOnlyMark()
{
    QFETCH(PageDescriptor, page);
    QFETCH(QString, stop);
    StandaloneWindow program;
    QVERIFY(program.isUp());
    QWidget *window = program.window();
    QWidget *shown = program.open(page);
    QVERIFY(shown);

    QWidget *focus = nullptr;
    QRect area; // the part of it that is read: the current tab, or the whole check box
    if (stop == QLatin1String("tabs")) {
        auto *bar = shown->findChild<QTabBar *>();
        QVERIFY(bar);
        // The tabs' content has come (the bar takes the keys only then).
        QTRY_VERIFY(bar->isEnabled());
        QVERIFY(pagewalk::settle(program.service()));
        focus = bar;
    } else if (stop == QLatin1String("facility")) {
        auto *facilities = qobject_cast<NewRoomFacilityPage *>(shown);
        QVERIFY(facilities);
        QTRY_VERIFY(facilities->checkBox(0) && facilities->checkBox(0)->isVisible());
        focus = facilities->checkBox(0);
    } else if (stop == QLatin1String("all items")) {
        auto *menus = qobject_cast<NewtodaymenuPage *>(shown);
        QVERIFY(menus);
        QVERIFY(pagekit::pick(pagekit::field<DropdownTextFrom>(menus, QStringLiteral("Type")),
            QStringLiteral("Rice")));
        QVERIFY(pagekit::pick(pagekit::field<DropdownTextFrom>(menus, QStringLiteral("Category")),
            QStringLiteral("Lunch")));
        QTRY_VERIFY(menus->tickAllBox()->isVisible());
        focus = menus->tickAllBox();
    } else {
        auto *rows = qobject_cast<Edittodaymenupage *>(shown);
        QVERIFY(rows);
        QTRY_VERIFY(!rows->tickBoxes().isEmpty() && rows->tickBoxes().first()->isVisible());
        focus = rows->tickBoxes().first();
    }
    // (The offscreen platform leaves no window active once a list picked from closed.)
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    focusrings::pointerAway(focus);
    QVERIFY(focusrings::tabTo(window, focus));
    pagekit::keys(window, "Tab");
    QVERIFY(focusrings::keyTo(window, focus, false));
    if (auto *bar = qobject_cast<QTabBar *>(focus))
        area = bar->tabRect(bar->currentIndex());
    else
        area = focus->rect();

    const auto picture = [focus, area] {
        return focus->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QTRY_VERIFY(pagekit::focusRingPixels(focus, area) > 0);
    const QImage focused = picture();
    pagekit::keys(window, "Tab");
    QTRY_COMPARE(pagekit::focusRingPixels(focus, area), 0);
    QRect ring;
    const QString problem = focusrings::marksBesideTheRing(focused, picture(), &ring);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Round the whole tab; round the box of a check box, clear of the widget's edge.
    if (qobject_cast<QTabBar *>(focus))
        QCOMPARE(ring, QRect(QPoint(0, 0), area.size()));
    else
        QVERIFY2(ring.width() >= 16 && ring.height() >= 16,
            qPrintable(QStringLiteral("a ring of %1 x %2").arg(ring.width()).arg(ring.height())));
}

void TestFocusRings::everyButtonLookShowsTheRing_data()
{
    QTest::addColumn<buttonlook::Look>("look");
    QTest::addColumn<bool>("pointer"); // the pointer over the button
    // Every look the program's buttons take: the forms' card-coloured one, the photo block's
    // lighter one, the green of a dialog's main button, of "+" and of an alert's "Ok", the blue
    // of Save on Multiple Room Booking, "Return" and the tour's "Add", the red of an alert's
    // "Cancel", the light grey of the check-out's buttons, and the text-only ones of the pickers.
    const QList<QPair<const char *, buttonlook::Look>> looks {
        {"card", buttonlook::filled()},
        {"lighter card", buttonlook::filled(theme::card.lighter(130))},
        {"green", buttonlook::filled(theme::editButton)},
        {"blue", buttonlook::filled(theme::primary)},
        {"red", buttonlook::filled(theme::deleteButton)},
        {"light grey", buttonlook::filled(QColor(0xD3, 0xD3, 0xD3))},
        {"text only", buttonlook::textOnly()},
        {"blue text only", buttonlook::textOnly(theme::primary)},
    };
    for (const auto &[name, look] : looks) {
        for (const bool pointer : {false, true}) {
            QTest::addRow("%s, %s", name, pointer ? "the pointer over it" : "the pointer away")
                << look << pointer;
        }
    }
}

// A button of each look on the pages' dark background, reached by Tab: its ring, all round, at
// least 3:1 against the same pixels without the focus (a ring in the focus colour on the blue
// fill once stood out only 1.8:1), also under the pointer.
void TestFocusRings::everyButtonLookShowsTheRing()
{
    QFETCH(buttonlook::Look, look);
    QFETCH(bool, pointer);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#page { background: rgb(%1, %2, %3); }")
                             .arg(theme::gradient.red())
                             .arg(theme::gradient.green())
                             .arg(theme::gradient.blue()));
    window.setObjectName(QStringLiteral("page"));
    window.setAttribute(Qt::WA_StyledBackground);
    auto *field = new QLineEdit(&window);
    field->setGeometry(20, 20, 200, 40);
    auto *button = new QPushButton(QStringLiteral("Save"), &window);
    button->setGeometry(20, 90, 160, 48);
    buttonlook::apply(button, look);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    if (pointer)
        QTest::mouseMove(button, button->rect().center());
    else
        focusrings::pointerAway(button);
    QTRY_COMPARE(button->underMouse(), pointer);
    const QImage unfocused = focusrings::seen(button);

    pagekit::keys(&window, "Tab");
    QCOMPARE(QApplication::focusWidget(), button);
    QString problem;
    QTRY_VERIFY2((problem = focusrings::ringProblem(focusrings::seen(button), unfocused)).isEmpty(),
        qPrintable(problem));
}

QTEST_MAIN(TestFocusRings)
#include "tst_focusrings.moc"
