// The navigation menu: permission gates, the tree's rows and what they open, the header with the
// hotel's logo and name, the logo edit and sign-out.

#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/loadingscreendata.h"
#include "shell/menutree.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/themeprovider.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/iconfont.h"
#include "ui/imageloader.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

namespace {

using Entries = QList<QPair<QString, BoxValue>>;

// Looked up again on each call rather than kept, because init() closes the boxes and opens a new
// store before every test.
Box *login()
{
    return BoxStore::instance().box(QStringLiteral("logindata"));
}

// The match is on the header's accessible name, exact and case-sensitive, and the first one wins.
// A title that is not in the list gives -1, which openPath() turns into a null body.
int indexOf(const CustomExpansionPanelList *list, const QString &title)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->header(i)->accessibleName() == title)
            return i;
    return -1;
}

// The titles come in panel order, so a comparison with an expected list checks the order as well
// as the set. `list` must not be null.
QStringList titles(const CustomExpansionPanelList *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->header(i)->accessibleName());
    return out;
}

// The panel list inside a panel's body.
CustomExpansionPanelList *listIn(QWidget *body)
{
    // A null body passes through as null, and so does a body with no nested list, so calls can be
    // chained on the result of openPath().
    return body ? body->findChild<CustomExpansionPanelList *>() : nullptr;
}

// Opens the panels along `path` as a user would (each header tapped once it is on screen) and
// returns the body of the last one, or null when a panel is not there.
QWidget *openPath(DrawerPage &menu, const QStringList &path)
{
    // The walk starts at the top list. After each step `list` is the one nested in the body just
    // opened, so a title is looked for only at its own level: "Daily Cost" under "Parking
    // Management" is never confused with the one under "Hall Management".
    CustomExpansionPanelList *list = menu.groupList();
    QWidget *body = nullptr;
    for (const QString &title : path) {
        // `list` is null when the path goes on below a body that has no nested list. That counts
        // as a title not found.
        const int i = list ? indexOf(list, title) : -1;
        if (i < 0)
            return nullptr;
        QAbstractButton *header = list->tapTarget(i);
        // The header of a nested panel may come on screen only some time after its parent was
        // tapped, and a click sent before that would not be a user's click.
        if (!QTest::qWaitFor([&] { return header->isVisible(); }))
            return nullptr;
        // A tap on an open header closes its panel, so open ones are left alone. A test can
        // therefore call this again with the same path, or a shorter one, just to fetch a body.
        if (!list->isChildExpanded(i))
            QTest::mouseClick(header, Qt::LeftButton);
        body = list->body(i);
        list = listIn(body);
    }
    // An empty path opens nothing and returns null.
    return body;
}

MenuRowButton *rowIn(QWidget *body, const QString &title)
{
    // Accepting null lets a test pass the result of openPath() straight in and check only the
    // button it gets back.
    if (!body)
        return nullptr;
    // Only direct children count. Rows inside nested panels have titles that repeat, such as "New
    // Cost", and a recursive search could return one from a deeper body.
    const auto rows = body->findChildren<MenuRowButton *>(Qt::FindDirectChildrenOnly);
    for (MenuRowButton *row : rows)
        if (row->text() == title)
            return row;
    return nullptr;
}

QByteArray pngBytes()
{
    // A new QImage has uninitialised pixels, so it is filled before it is encoded. The picture is
    // made in memory and the tests need no image file beside them.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Labels the body as a PNG for the replies that serve pngBytes().
ReplyOptions pngReply()
{
    ReplyOptions options;
    options.contentType = "image/png";
    return options;
}

} // namespace

// Each test first fills the "logindata" box with signIn(), then builds a menu with openMenu(), or
// the whole dashboard frame for sign-out, and drives it with real clicks and keys. Results are
// read from the widgets, the page slots, the requests the test service recorded and the captured
// console. init() gives each data row a fresh store and registry, while the page table and the
// service last for the whole run.
class TestMenu : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase() and shared by the tests. init() resets it, so replies and
    // recorded requests are set up anew for each row.
    std::unique_ptr<TestService> service_;
    // Pages of other areas that the menu's rows open, registered here as stand-ins.
    const QStringList stubPages_ {"NewDailyCostPage", "AlldailycostPage", "NewHallPage",
        "NewHallBookingPage", "Foodtypepage"};

    // The token is stored first, then the entries in their order, so an entry with the key "token"
    // would replace it. Call this before openMenu() when the first drawing should already show the
    // entries.
    void signIn(const Entries &entries)
    {
        login()->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("tok-1")));
        for (const auto &[key, value] : entries)
            login()->put(key, value);
    }

    // Null means that the window was never exposed. The failure is returned to the caller because
    // QVERIFY contains a bare return, which does not compile in a function with a result.
    std::unique_ptr<DrawerPage> openMenu()
    {
        auto menu = std::make_unique<DrawerPage>();
        menu->resize(DashbordPage::menuWidth, 600);
        menu->show();
        if (!QTest::qWaitForWindowExposed(menu.get()))
            return nullptr;
        return menu;
    }

    // Fetched on each use, since init() resets the registry between tests and a kept pointer could
    // belong to an earlier one.
    PagecontrollerProvider *pageSlots()
    {
        return Registry::instance().get<PagecontrollerProvider>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Debug messages of this category are enabled explicitly, so that a logging configuration
        // on the machine does not decide whether they reach the capture.
        QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
        testenv::captureConsole();
        initShell();
        // Added after initShell(), once for the whole run. A row whose page is not in the table
        // opens nothing, so without these labels the page slots would not change on a click.
        // "HotelProfilePage" is left out on purpose: rowOfAPageNotYetBuiltStaysInert() needs it
        // absent.
        for (const QString &name : stubPages_)
            PageTable::instance().add(name, [](const PageDescriptor &page) {
                return new QLabel(page.name + u' ' + page.argument.toString());
            });
        service_ = std::make_unique<TestService>();
        QVERIFY(service_->isListening());
    }

    // The window goes first, while the boxes and registry objects its widgets may use still exist.
    // Then the store is opened in a new home, the client is connected and pointed at the reset
    // service, and the histories are emptied, so a test sees only its own notifications and
    // console lines.
    void init()
    {
        AppWindow::destroyInstance();
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        // The result is a text, and the test goes on only when it is empty.
        QCOMPARE(openLocalStore(testenv::useFreshHome() + QStringLiteral("/Documents")), QString());
        connectServiceClient();
        service_->reset();
        service_->pointClientHere();
        Notifications::clearHistory();
        // A cached picture could be shown without a request, which would upset the request counts
        // in headerShowsTheHotelAndItsLogo().
        ImageLoader::instance().clearCache();
        testenv::consoleLines().clear();
    }

    // Qt Test runs this after a failed test too, so a window left by an early return does not live
    // on into the next row.
    void cleanup() { AppWindow::destroyInstance(); }

    // Permissions are entries whose key is the id as text and whose value is the same id as an
    // integer. The `hotelDailyCost` column has meaning only in rows that show "Hotel Management".
    void gatesFollowTheSignInBox_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<bool>("hotelDailyCost");

        // Listed in the order the menu shows them, because the test compares the titles in order.
        const QStringList all {"Hotel Management", "Restaurant Management", "Parking Management",
            "Hall Management", "Gym Management", "Tour Management"};
        // Builds a well-formed permission: integer(2) gives the key "2" with the integer 2.
        const auto integer
            = [](int id) { return qMakePair(QString::number(id), BoxValue::integer(id)); };
        QTest::newRow("\"1\" = 1 opens everything") << Entries {integer(1)} << all << true;
        QTest::newRow("\"2\" = 2: hotel without its daily cost")
            << Entries {integer(2)} << QStringList {"Hotel Management"} << false;
        QTest::newRow("\"3\" = 3")
            << Entries {integer(3)} << QStringList {"Restaurant Management"} << false;
        QTest::newRow("\"4\" = 4")
            << Entries {integer(4)} << QStringList {"Parking Management"} << false;
        QTest::newRow("\"7\" = 7")
            << Entries {integer(7)} << QStringList {"Hall Management"} << false;
        QTest::newRow("\"2\" and \"7\"")
            << Entries {integer(2), integer(7)}
            << QStringList {"Hotel Management", "Hall Management"} << false;
        // The kind of the value counts, not only its look: the text "3" under the key "3" opens
        // nothing.
        QTest::newRow("\"3\" stored as text")
            << Entries {{"3", BoxValue::text("3")}} << QStringList {} << false;
        // Here the malformed "1" is ignored and the valid "2" still works, so one bad entry
        // neither opens everything nor blocks the others.
        QTest::newRow("\"1\" stored as text does not stand in for \"2\"")
            << Entries {{"1", BoxValue::text("1")}, integer(2)} << QStringList {"Hotel Management"}
            << false;
        // Key and value must agree. The key "2" with the value 3 opens neither the hotel group of
        // id 2 nor the restaurant group of id 3.
        QTest::newRow("an entry holding another id")
            << Entries {{"2", BoxValue::integer(3)}} << QStringList {} << false;
        QTest::newRow("other permissions open nothing")
            << Entries {integer(5), integer(6)} << QStringList {} << false;
        // The box is not empty even here, as signIn() always stores the token. A token alone opens
        // no group.
        QTest::newRow("no permission entry") << Entries {} << QStringList {} << false;
    }

    void gatesFollowTheSignInBox()
    {
        QFETCH(Entries, entries);
        QFETCH(QStringList, groups);
        QFETCH(bool, hotelDailyCost);

        signIn(entries);
        auto menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(titles(menu->groupList()), groups);
        // The card of the groups only stands when it holds any.
        QCOMPARE(menu->groupList()->isVisible(), !groups.isEmpty());
        // The dashboard and sign-out rows stand outside the gates, so they are expected in every
        // data row, also when no group is shown.
        QVERIFY(menu->dashboardRow()->isVisible());
        QVERIFY(menu->logoutRow()->isVisible());
        QCOMPARE(menu->logoutRow()->text(), QStringLiteral("Log Out"));
        QCOMPARE(menu->dashboardRow()->text(), QStringLiteral("DashBoard"));

        if (groups.contains("Hotel Management")) {
            QWidget *hotelInfo = openPath(*menu, {"Hotel Management", "Hotel Info"});
            QVERIFY(hotelInfo);
            // Only panel titles are compared, so plain rows of this body, such as "Hotel Profile",
            // do not appear. With id 1 "Daily Cost" comes first and makes four; with id 2 these
            // three stand alone.
            QStringList expected {"Hotel Review Category", "user", "Hotel Discount"};
            if (hotelDailyCost)
                expected.prepend("Daily Cost");
            QCOMPARE(titles(listIn(hotelInfo)), expected);
        }
    }

    // Changes the permissions under an open menu, first adding id 1 and then spoiling it, and
    // notifies the FormDataProvider each time to have the menu redrawn.
    void redrawEvaluatesTheGatesAgainAndKeepsWhatIsOpen()
    {
        signIn({{"2", BoxValue::integer(2)}});
        auto menu = openMenu();
        QVERIFY(menu);
        QWidget *hotelInfo = openPath(*menu, {"Hotel Management", "Hotel Info", "user"});
        QVERIFY(hotelInfo);
        // Both panels are already open, so this second walk taps nothing and only fetches the
        // list.
        CustomExpansionPanelList *infoList
            = listIn(openPath(*menu, {"Hotel Management", "Hotel Info"}));
        // "5" is the value of the "user" panel and not its position, which is 1 here: "Hotel
        // Review Category", "user", "Hotel Discount".
        QCOMPARE(infoList->expandedValue(), std::optional<QString>("5"));

        login()->put(QStringLiteral("1"), BoxValue::integer(1));
        Registry::instance().get<FormDataProvider>()->notifyListeners();
        // The redraw may come after the notification returns, hence the retrying checks. With id 1
        // all six groups show.
        QTRY_COMPARE(menu->groupList()->count(), 6);
        QCOMPARE(menu->groupList()->expandedValue(), std::optional<QString>("1"));
        // `infoList` is still the pointer fetched before the redraw. The check therefore relies on
        // the redraw updating the existing list; if it rebuilt the widgets, this pointer would
        // dangle.
        QTRY_COMPARE(titles(infoList).first(), QStringLiteral("Daily Cost"));
        // "user" is still the open panel of Hotel Info's list, now one place further down.
        QCOMPARE(infoList->expandedValue(), std::optional<QString>("5"));
        // "Daily Cost" now takes place 0 and moves "user" from 1 to 2. An open state kept by
        // position would have moved to "Hotel Review Category".
        QVERIFY(infoList->isChildExpanded(2));

        // Overwriting the integer with the text "1" withdraws the permission without removing the
        // key. The entry "2" from the start is still valid, so the hotel group stays.
        login()->put(QStringLiteral("1"), BoxValue::text(QStringLiteral("1")));
        Registry::instance().get<FormDataProvider>()->notifyListeners();
        QTRY_COMPARE(titles(menu->groupList()), QStringList {"Hotel Management"});
        QTRY_COMPARE(titles(infoList).first(), QStringLiteral("Hotel Review Category"));
    }

    // Panel values are unique only within one list. The open panel must therefore be tracked per
    // list, or opening "Room Type" would also mark "Booking Info" as open.
    void repeatedValuesInDifferentListsStayApart()
    {
        signIn({{"1", BoxValue::integer(1)}});
        auto menu = openMenu();
        QVERIFY(menu);
        QWidget *roomInfo = openPath(*menu, {"Hotel Management", "Room Info"});
        // A shorter path over panels that are already open, so it fetches the outer list without
        // closing "Room Info".
        CustomExpansionPanelList *hotelList = listIn(openPath(*menu, {"Hotel Management"}));
        CustomExpansionPanelList *roomList = listIn(roomInfo);
        QVERIFY(hotelList && roomList);

        // "Room Type" is "4" in Room Info's list, as "Booking Info" is in Hotel Management's.
        QVERIFY(openPath(*menu, {"Hotel Management", "Room Info", "Room Type"}));
        QCOMPARE(roomList->expandedValue(), std::optional<QString>("4"));
        QCOMPARE(hotelList->expandedValue(), std::optional<QString>("3"));
        QVERIFY(!hotelList->isChildExpanded(indexOf(hotelList, "Booking Info")));
        QCOMPARE(menu->groupList()->expandedValue(), std::optional<QString>("1"));

        // Another panel of the same list closes the open one; the nested list keeps its own.
        QTest::mouseClick(hotelList->tapTarget(indexOf(hotelList, "Booking Info")), Qt::LeftButton);
        QCOMPARE(hotelList->expandedValue(), std::optional<QString>("4"));
        QVERIFY(!hotelList->isChildExpanded(indexOf(hotelList, "Room Info")));
        // The inner list is now inside a closed panel and still remembers "Room Type" as its open
        // one.
        QCOMPARE(roomList->expandedValue(), std::optional<QString>("4"));

        // Tapping the open header closes it.
        QTest::mouseClick(hotelList->tapTarget(indexOf(hotelList, "Booking Info")), Qt::LeftButton);
        // Closing the only open panel leaves the list with no value at all, while the group list
        // above it keeps "1".
        QCOMPARE(hotelList->expandedValue(), std::nullopt);
        QCOMPARE(menu->groupList()->expandedValue(), std::optional<QString>("1"));
    }

    // The four "Daily Cost" panels open the same two pages and differ only in the argument, "1" to
    // "4". A wrong argument would show another area's costs under the right page name, so both are
    // compared.
    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariant>("argument");

        // An invalid QVariant, which stands for a page opened without an argument.
        const QVariant none;
        const QStringList hotelCost {"Hotel Management", "Hotel Info", "Daily Cost"};
        const QStringList restaurantCost {"Restaurant Management", "Daily Cost"};
        const QStringList parkingCost {"Parking Management", "Daily Cost"};
        const QStringList hallCost {"Hall Management", "Daily Cost"};
        QTest::newRow("hotel new cost") << hotelCost << "New Cost"
                                        << "NewDailyCostPage" << QVariant("1");
        QTest::newRow("hotel all cost") << hotelCost << "All Cost"
                                        << "AlldailycostPage" << QVariant("1");
        QTest::newRow("restaurant new cost") << restaurantCost << "New Cost"
                                             << "NewDailyCostPage" << QVariant("2");
        QTest::newRow("restaurant all cost") << restaurantCost << "All Cost"
                                             << "AlldailycostPage" << QVariant("2");
        QTest::newRow("parking new cost") << parkingCost << "New Cost"
                                          << "NewDailyCostPage" << QVariant("3");
        QTest::newRow("parking all cost") << parkingCost << "All Cost"
                                          << "AlldailycostPage" << QVariant("3");
        QTest::newRow("hall new cost") << hallCost << "New Cost"
                                       << "NewDailyCostPage" << QVariant("4");
        QTest::newRow("hall all cost") << hallCost << "All Cost"
                                       << "AlldailycostPage" << QVariant("4");
        // The titles and pages of this row and the next cross over: "New Hall Booking" opens
        // "NewHallPage", and "New Hall Book" opens "NewHallBookingPage". Having both rows here
        // catches a swap of the two.
        QTest::newRow("new hall booking is the new-hall form")
            << QStringList {"Hall Management", "Hall"} << "New Hall Booking"
            << "NewHallPage" << none;
        QTest::newRow("new hall book is the hall booking form")
            << QStringList {"Hall Management", "Hall Booking"} << "New Hall Book"
            << "NewHallBookingPage" << none;
        // The path has one title, so the row must be a direct child of the group's body, beside
        // any nested panels.
        QTest::newRow("a row of a group's own body")
            << QStringList {"Restaurant Management"} << "Food Type"
            << "Foodtypepage" << none;
    }

    void rowsOpenTheirPages()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, row);
        QFETCH(QString, page);
        QFETCH(QVariant, argument);

        signIn({{"1", BoxValue::integer(1)}});
        auto menu = openMenu();
        QVERIFY(menu);
        MenuRowButton *button = rowIn(openPath(*menu, path), row);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        const PageDescriptor expected {page, argument};
        // Checked without waiting: the slot has to change during the click itself.
        QCOMPARE(pageSlots()->innerCurrent(), expected);

        // Again, with its page on show: the page on show becomes the previous one.
        const quint64 generation = pageSlots()->innerGeneration();
        // The current page is the same before and after this click, so only the generation can
        // show that it was opened a second time. It has to rise by exactly one.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pageSlots()->innerGeneration(), generation + 1);
        QCOMPARE(pageSlots()->innerPrevious(), expected);
        QCOMPARE(pageSlots()->innerCurrent(), expected);
    }

    // A keyboard user opens a group and a row with Enter on the focused header and row, as a
    // click does (keypad Enter too).
    void enterOnAFocusedRowOpensItsPage_data()
    {
        // The key travels through the data table as an int and is turned back into a Qt::Key when
        // it is sent.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterOnAFocusedRowOpensItsPage()
    {
        QFETCH(int, key);
        // Qt reports the Enter key of the keypad together with KeypadModifier, so the simulated
        // press carries it too. A handler that accepts only presses without modifiers would fail
        // that row.
        const Qt::KeyboardModifiers modifiers
            = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        signIn({{"1", BoxValue::integer(1)}});
        auto menu = openMenu();
        QVERIFY(menu);
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks below need an active window first.
        menu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(menu.get()));
        CustomExpansionPanelList *list = menu->groupList();
        const int group = indexOf(list, QStringLiteral("Restaurant Management"));
        QVERIFY(group >= 0);
        QAbstractButton *header = list->tapTarget(group);
        QTRY_VERIFY(header->isVisible());
        header->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), header);
        QTest::keyClick(header, Qt::Key(key), modifiers);
        // The row can take focus only once its panel is open, so the test waits here and again for
        // the row to be visible.
        QTRY_VERIFY(list->isChildExpanded(group));
        MenuRowButton *row = rowIn(list->body(group), QStringLiteral("Food Type"));
        QVERIFY(row);
        QTRY_VERIFY(row->isVisible());
        row->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), row);
        QTest::keyClick(row, Qt::Key(key), modifiers);
        // The extra parentheses keep the preprocessor from splitting the braced initialiser into
        // two macro arguments at its comma.
        QCOMPARE(pageSlots()->innerCurrent(), (PageDescriptor {QStringLiteral("Foodtypepage"), {}}));
    }

    void dashboardRowOpensTheDashboard()
    {
        signIn({});
        // Puts another page in the inner slot first, so that the click makes a visible change and
        // the previous page has a known name.
        pageSlots()->secoundscreenchange(PageDescriptor {QStringLiteral("Foodtypepage"), {}});
        // Added only when the table has no such page yet, so a page that is already registered
        // stays the one that opens.
        if (!PageTable::instance().has(QStringLiteral("Dashbordmain")))
            PageTable::instance().add(
                QStringLiteral("Dashbordmain"), [](const PageDescriptor &) { return new QLabel; });
        auto menu = openMenu();
        QVERIFY(menu);
        QTest::mouseClick(menu->dashboardRow(), Qt::LeftButton);
        QCOMPARE(
            pageSlots()->innerCurrent(), (PageDescriptor {QStringLiteral("Dashbordmain"), {}}));
        QCOMPARE(pageSlots()->innerPrevious().name, QStringLiteral("Foodtypepage"));
    }

    void rowOfAPageNotYetBuiltStaysInert()
    {
        // The precondition of the test: once this page is registered, the row would open it and
        // another unregistered page has to be chosen here.
        QVERIFY(!PageTable::instance().has(QStringLiteral("HotelProfilePage")));
        signIn({{"2", BoxValue::integer(2)}});
        auto menu = openMenu();
        QVERIFY(menu);
        MenuRowButton *button = rowIn(
            openPath(*menu, {"Hotel Management", "Hotel Info"}), QStringLiteral("Hotel Profile"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        const quint64 generation = pageSlots()->innerGeneration();
        QTest::mouseClick(button, Qt::LeftButton);
        // An unchanged generation means that nothing was opened at all, not even the same page
        // again.
        QCOMPARE(pageSlots()->innerGeneration(), generation);
        // indexOf() with a regular expression must match the whole line, hence the ".*" on both
        // sides of the name.
        QVERIFY(testenv::consoleLines().indexOf(QRegularExpression(".*HotelProfilePage.*")) >= 0);
    }

    void everyRowNamesAPageAndAPicture()
    {
        ThemeProvider *theme = Registry::instance().get<ThemeProvider>();
        // Reads the tree itself, without a sign-in, so the rows behind every gate are checked. The
        // dashboard row is not part of the groups and is put in front by hand.
        QList<MenuRow> rows = MenuTree::rows(MenuTree::groups());
        rows.prepend(MenuTree::dashboard());
        // Eighty rows from the groups and the dashboard. The number has to be changed with each
        // row added to or taken from the tree.
        QCOMPARE(rows.size(), 81);
        for (const MenuRow &row : rows) {
            QVERIFY2(!row.page.isEmpty(), qPrintable(row.title));
            if (row.icon.kind == MenuIcon::Kind::Picture) {
                // Only icons of the Picture kind have an asset to look up. A name that the tree
                // does not know gives a negative index, and the check stops before that index
                // reaches the theme.
                const int index = MenuTree::pictureIndex(row.icon.asset);
                QVERIFY2(index >= 0, qPrintable(row.icon.asset));
                QVERIFY(!theme->pixmap(index).isNull());
                QCOMPARE(
                    theme->picture(index).height, row.icon.asset == "Daily-cost1.png" ? 25 : 30);
            }
        }
    }

    // `fetched` tells whether the service should see a request for the picture. It separates the
    // two ways to end in Error: an address that was tried and failed, and one that was never
    // requested.
    void headerShowsTheHotelAndItsLogo_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<LogoCircle::State>("state");

        const QString served = QStringLiteral("/files/logo.png");
        QTest::newRow("no entries") << Entries {} << QString() << false << LogoCircle::State::Error;
        QTest::newRow("the logo over http")
            << Entries {{"hotel", BoxValue::text("Sea View")}, {"photo", BoxValue::text(served)}}
            << "Sea View" << true << LogoCircle::State::Shown;
        QTest::newRow("a logo that fails to load")
            << Entries {{"photo", BoxValue::text(QStringLiteral("/files/missing.png"))}}
            << QString() << true << LogoCircle::State::Error;
        QTest::newRow("a file address is never opened")
            << Entries {{"photo", BoxValue::text("file:///etc/hostname")}} << QString() << false
            << LogoCircle::State::Error;
        // The stored name starts with U+202E, the right-to-left override, which would make the
        // rest of the text run backwards. The label is expected without that character.
        QTest::newRow("a direction override reverses nothing")
            << Entries {{"hotel", BoxValue::text(QStringLiteral("\u202ESea View"))}} << "Sea View"
            << false << LogoCircle::State::Error;
        // The label's text and tool tip must still hold all 5000 letters. The test then checks by
        // geometry that the label does not grow beyond the pane.
        QTest::newRow("a long name keeps to the pane")
            << Entries {{"hotel", BoxValue::text(QString(5000, QLatin1Char('W')))}}
            << QString(5000, QLatin1Char('W')) << false << LogoCircle::State::Error;
        QTest::newRow("a name of another kind shows nothing")
            << Entries {{"hotel", BoxValue::integer(7)}} << QString() << false
            << LogoCircle::State::Error;
    }

    void headerShowsTheHotelAndItsLogo()
    {
        QFETCH(Entries, entries);
        QFETCH(QString, name);
        QFETCH(bool, fetched);
        QFETCH(LogoCircle::State, state);

        service_->reply("GET", "/files/logo.png", 200, pngBytes(), pngReply());
        service_->reply("GET", "/files/missing.png", 404, QByteArray("gone"));
        // Addresses of the test service are written relative to it.
        for (auto &[key, value] : entries)
            if (key == "photo" && value.toText().startsWith('/'))
                value = BoxValue::text(service_->url().toString() + value.toText());
        signIn(entries);

        auto menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->hotelName()->text(), name);
        QCOMPARE(menu->hotelName()->toolTip(), name);
        // However long, the name stands within the pane.
        QVERIFY(menu->hotelName()->geometry().right() < menu->hotelName()->parentWidget()->width());
        QCOMPARE(menu->hotelName()->font().family(), IconFont::balsamiqFamily());
        QTRY_COMPARE(menu->logo()->state(), state);
        // Counts the requests for both pictures together. The size must be exactly one or none, so
        // loading the same logo twice fails as well.
        const QList<RecordedRequest> pictures = service_->requests("GET", "/files/logo.png")
            + service_->requests("GET", "/files/missing.png");
        QCOMPARE(pictures.size(), fetched ? 1 : 0);
        // signIn() stored a token, yet a picture request must go out without it.
        for (const RecordedRequest &r : pictures)
            QVERIFY(!r.hasHeader("authorization"));
    }

    // The box holds no "photo" entry, so the address that the logo ends up with can only have come
    // from the service's reply.
    void freshLogoAddressReachesTheHeader()
    {
        signIn({});
        const QString address = service_->url().toString() + QStringLiteral("/files/new.png");
        service_->reply("GET", "/api/hotel-logo", 200, Json {{"logo", address.toStdString()}});
        service_->reply("GET", "/files/new.png", 200, pngBytes(), pngReply());
        auto menu = openMenu();
        QVERIFY(menu);
        // Opening the menu asks for the logo's address; the reply redraws the header.
        QVERIFY(service_->waitForRequests("GET", "/api/hotel-logo", 1));
        QTRY_COMPARE(menu->logo()->source(), address);
        QTRY_COMPARE(menu->logo()->state(), LogoCircle::State::Shown);
    }

    // The logo edit uploads, then fetches the address whatever the service said; an upload that
    // got no reply changed nothing, so nothing is fetched (and it is not sent twice). The dropped
    // case then edits once more, accepted, so the order on the wire shows what the first did.
    void logoEditUploadsThenFetchesTheAddress_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QList<QByteArray>>("order"); // the requests of /api/hotel-logo

        QTest::newRow("accepted") << 200 << QList<QByteArray> {"GET", "POST", "GET"};
        QTest::newRow("refused") << 422 << QList<QByteArray> {"GET", "POST", "GET"};
        QTest::newRow("dropped in transport")
            << 0 << QList<QByteArray> {"GET", "POST", "POST", "GET"};
    }

    void logoEditUploadsThenFetchesTheAddress()
    {
        QFETCH(int, status);
        QFETCH(QList<QByteArray>, order);

        signIn({});
        const QString file = testenv::documentsPath() + QStringLiteral("/logo.png");
        {
            // The inner block closes the file at its end, so the picture is completely written
            // before the upload reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pngBytes());
        }
        // The dropped connection is used up by the first POST; the reply set below then answers
        // the second one with 200. `status` is overwritten here, so later code has to recognise
        // this row by its two expected POSTs.
        if (status == 0) {
            ReplyOptions drop;
            drop.drop = true;
            service_->replyOnce("POST", "/api/hotel-logo", 200, QByteArray(), drop);
            status = 200;
        }
        service_->reply("POST", "/api/hotel-logo", status, Json {{"message", "Logo Updated"}});
        auto menu = openMenu();
        QVERIFY(menu);
        // The reply with an address is set only after the menu's own GET has arrived. The logo can
        // then show that address only through a GET sent after the upload.
        QVERIFY(service_->waitForRequests("GET", "/api/hotel-logo", 1));
        const QString address = service_->url().toString() + QStringLiteral("/files/up.png");
        service_->reply("GET", "/api/hotel-logo", 200, Json {{"logo", address.toStdString()}});

        FileDialogSeam::setNextFiles({file});
        QTest::mouseClick(menu->logoEditButton(), Qt::LeftButton);
        // The second edit starts only when the console reports the end of the first, otherwise the
        // order of requests would not be certain.
        if (order.count("POST") == 2) {
            // (An exact match: the line goes on with the reason.)
            QTRY_VERIFY(testenv::consoleLines().indexOf(
                            QRegularExpression(QStringLiteral("The logo upload got no reply.*")))
                >= 0);
            FileDialogSeam::setNextFiles({file});
            QTest::mouseClick(menu->logoEditButton(), Qt::LeftButton);
        }
        QTRY_COMPARE(menu->logo()->source(), address);
        // Other requests, such as the one for the new picture, are recorded as well, so the list
        // is cut down to this path before it is compared.
        QList<QByteArray> seen;
        for (const RecordedRequest &r : service_->requests())
            if (r.path == "/api/hotel-logo")
                seen.append(r.method);
        QCOMPARE(seen, order);
        // In the dropped row this is the second, accepted upload. The form must have exactly one
        // part, named "logo".
        const RecordedRequest upload = service_->requests("POST", "/api/hotel-logo").last();
        QCOMPARE(upload.partNames(), QList<QByteArray> {"logo"});
        // The menu has nothing to say about it.
        QVERIFY(Notifications::texts().isEmpty());
        FileDialogSeam::reset();
    }

    // The notification shows what the reply holds: the "message" when accepted, the "errors" when
    // refused. An object of errors is written out without quotes, so {"token":["mismatch"]}
    // becomes {token: [mismatch]}.
    void signOutFromTheMenu_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<QString>("notification");

        QTest::newRow("accepted") << 200 << QByteArray(R"({"message":"Logout Successfully"})")
                                  << true << "Logout Successfully";
        QTest::newRow("refused") << 422 << QByteArray(R"({"errors":{"token":["mismatch"]}})")
                                 << false << "{token: [mismatch]}";
        // Both keys are present here and "errors" wins over "message". A 401 is treated as any
        // other refusal and does not sign the user out.
        QTest::newRow("refused with 401")
            << 401 << QByteArray(R"({"message":"Unauthenticated.","errors":"expired"})") << false
            << "expired";
    }

    void signOutFromTheMenu()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, signedOut);
        QFETCH(QString, notification);

        signIn({{"hotel", BoxValue::text("Sea View")}, {"2", BoxValue::integer(2)}});
        service_->reply("POST", "/api/hotel-logout", status, reply);
        // Signing out replaces the window's frame, so this test needs the real dashboard in the
        // window and not the standalone menu of openMenu().
        replaceFrame(QStringLiteral("DashbordPage"));
        AppWindow *window = AppWindow::instance();
        // A QPointer turns null when its widget is deleted. That lets the test wait for the old
        // frame to go and check that the menu is still alive, without touching a dead object.
        QPointer<QWidget> frame = window->frame();
        QVERIFY(qobject_cast<DashbordPage *>(frame));
        QPointer<DrawerPage> menu = frame->findChild<DrawerPage *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->logoutRow()->isVisible());

        QTest::mouseClick(menu->logoutRow(), Qt::LeftButton);
        QVERIFY(service_->waitForRequests("POST", "/api/hotel-logout", 1));
        const RecordedRequest request = service_->requests("POST", "/api/hotel-logout").first();
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-1"));
        // The whole list is compared, so a second notification for the same reply would fail too.
        QTRY_COMPARE(Notifications::texts(), QStringList {notification});

        if (signedOut) {
            // The home page takes the frame's place, the old frame is deleted and the sign-in box
            // is emptied. Each step may come later than the notification, so each is waited for.
            QTRY_VERIFY(qobject_cast<HomePage *>(window->frame()));
            QTRY_VERIFY(!frame);
            QTRY_COMPARE(login()->count(), 0);
        } else {
            // After a refusal the flag must be down again and everything as before: the same frame
            // object, the token, and the hotel group that the entry "2" opens.
            QVERIFY(!Registry::instance().get<FormDataProvider>()->signingOut());
            QCOMPARE(window->frame(), frame.data());
            QVERIFY(menu);
            QCOMPARE(login()->get(QStringLiteral("token")).toText(), QStringLiteral("tok-1"));
            QCOMPARE(titles(menu->groupList()), QStringList {"Hotel Management"});
        }
    }
};

// The test class is declared in this .cpp file, so the code that moc generates for it has to be
// included below, after the class.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
