// The whole tree of the navigation menu, as the menu draws it for a user who holds every
// permission: each group, panel and row with its title, its panel value, its picture or glyph,
// and the page (with its argument) that a tap on the row hands to the work area.

#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "shell/drawerpage.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/themeprovider.h"
#include "support/freshstart.h"
#include "support/testservice.h"
#include "ui/customexpansionpanellist.h"
#include "ui/iconfont.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

#include <memory>

namespace {

// One entry of the tree: a panel (with its value) or a row (with its page), under the panels of
// `path`. `icon` is a picture under "images/icon2/", or "list" / "white list" / "building" for
// the glyphs of the icon font.
struct Entry {
    // Titles of the enclosing panels, outermost first. It is empty for the top groups. open()
    // clicks its way down this list, so each title must match the header text exactly.
    QStringList path;
    // Checked against the header's accessibleName for a panel and against the button's text() for
    // a row. Titles need to be unique only among siblings: "Daily Cost" stands in four places and
    // the path tells them apart.
    QString title;
    // Compared as text with list->value(). Rows leave it empty.
    QString value; // panels
    QString icon;
    QString page; // rows
    // Stays an invalid QVariant for rows that open their page without an argument. The department
    // codes are strings such as "1", not integers, and go into the expected PageDescriptor in that
    // form.
    QVariant argument; // rows: the department code of the daily-cost pages
    // The page name is the sole mark that separates rows from panels, so a row entered without a
    // page would be checked as a panel.
    bool isRow() const { return !page.isEmpty(); }
};

// The tree in display order.
const QList<Entry> &expectedTree()
{
    static const QList<Entry> tree = [] {
        QList<Entry> t;
        // The path in force. panel() and row() copy it into each entry they append, so it has to
        // be set before the entries that belong under it.
        QStringList at;
        // Leaves page and argument empty, which makes the entry a panel. It does not move `at`:
        // the panel's children need their own in() call first.
        const auto panel = [&](const char *title, const char *value, const char *icon) {
            t.append({at, QString::fromUtf8(title), QString::fromLatin1(value),
                QString::fromLatin1(icon), {}, {}});
        };
        // Leaves the panel value empty. Without the last parameter the entry carries an invalid
        // QVariant, which the tapped page must then match as well.
        const auto row = [&](const char *title, const char *icon, const char *page,
                             const QVariant &argument = {}) {
            t.append({at, QString::fromUtf8(title), {}, QString::fromLatin1(icon),
                QString::fromLatin1(page), argument});
        };
        // Replaces the whole path instead of adding to it. Going back up is therefore written out
        // too: after {"Hotel Management", "Hotel Info", "Daily Cost"}, the next sibling panel
        // needs {"Hotel Management", "Hotel Info"} again.
        const auto in = [&](QStringList path) { at = std::move(path); };
        // Department codes for the daily-cost rows. The four departments share the same two pages,
        // so this argument is what tells their rows apart.
        const QVariant hotel("1"), restaurant("2"), parking("3"), hall("4");

        in({});
        panel("Hotel Management", "1", "hotel-management-2.png");
        in({"Hotel Management"});
        panel("Hotel Info", "2", "Hotel-info-2.png");
        in({"Hotel Management", "Hotel Info"});
        row("Hotel Profile", "Hotel-Profile-2.png", "HotelProfilePage");
        row("Hotel Bank Info", "hotel-bank1.png", "HotelBankInfoPage");
        row("Services", "service1.png", "ServicesPage");
        row("House Rule", "House-Rules-2.png", "HotelRulesPage");
        row("Hotel Review", "Hotel-Review-02.png", "HotelreviewShowPage");
        panel("Daily Cost", "3", "Daily-cost1.png");
        in({"Hotel Management", "Hotel Info", "Daily Cost"});
        // Expected after the tap: page "NewDailyCostPage" with argument "1". The row of the same
        // title under Restaurant Management expects the same page with "2".
        row("New Cost", "New-2.png", "NewDailyCostPage", hotel);
        row("All Cost", "white list", "AlldailycostPage", hotel);
        in({"Hotel Management", "Hotel Info"});
        panel("Hotel Review Category", "4", "Hotel-Review-02.png");
        in({"Hotel Management", "Hotel Info", "Hotel Review Category"});
        row("New Review Category", "New-2.png", "NewHotelreviewCategoryPage");
        row("All Review Category", "white list", "AllhotelreviewcategoryPage");
        in({"Hotel Management", "Hotel Info"});
        // Titles are compared with their case, so this panel is "user" both here and in the paths
        // of its rows.
        panel("user", "5", "User-2.png");
        in({"Hotel Management", "Hotel Info", "user"});
        row("New User", "New-2.png", "NewUserPage");
        row("Users", "white list", "AlluserPage");
        in({"Hotel Management", "Hotel Info"});
        panel("Hotel Discount", "6", "Discount-02.png");
        in({"Hotel Management", "Hotel Info", "Hotel Discount"});
        row("New Hotel Discount", "New-2.png", "NewDiscountPage");
        // Page names are compared letter for letter with the page the tap opens, so the spelling
        // and case here must be the ones the menu row uses.
        row("Discounts", "white list", "AllhotelDiscountPAge");

        in({"Hotel Management"});
        panel("Room Info", "3", "room-info1.png");
        in({"Hotel Management", "Room Info"});
        panel("Room Type", "4", "all-types-2.png");
        in({"Hotel Management", "Room Info", "Room Type"});
        row("New Type", "New-2.png", "NewRoomTypePage");
        row("All Types", "all-types-2.png", "ALlroomtypepage");
        in({"Hotel Management", "Room Info"});
        panel("Room Review Category", "5", "room-review-2.png");
        in({"Hotel Management", "Room Info", "Room Review Category"});
        row("New Category", "New-2.png", "NewroomreviewCategoryPage");
        row("All Category", "white list", "AllroomreviewcategoryPage");
        in({"Hotel Management", "Room Info"});
        panel("Rooms", "6", "Rooms-2.png");
        in({"Hotel Management", "Room Info", "Rooms"});
        row("New Room", "New-2.png", "NewRoomPage");
        // A row may bear the title of its own panel. Its full name is "Hotel Management / Room
        // Info / Rooms / Rooms", which stays distinct from the panel's name.
        row("Rooms", "Rooms-2.png", "AllroomPage");
        in({"Hotel Management", "Room Info"});
        panel("Room Rent", "7", "Room-rent-2.png");
        in({"Hotel Management", "Room Info", "Room Rent"});
        row("New Room Rent", "New-2.png", "NewRoomrentsPage");
        row("Room Rents", "white list", "AllroomRentPage");
        in({"Hotel Management", "Room Info"});
        panel("Room Discount", "8", "Discount-02.png");
        in({"Hotel Management", "Room Info", "Room Discount"});
        row("New Room Discount", "New-2.png", "NewRoomDiscountPage");
        row("Room Discounts", "Discount-02.png", "Allroomdiscountpage");
        in({"Hotel Management", "Room Info"});
        panel("Room Facilities", "9", "Facilities-2.png");
        in({"Hotel Management", "Room Info", "Room Facilities"});
        row("New Room Facility", "New-2.png", "NewRoomFacilityPage");
        row("Room Facilities", "Facilities-2.png", "AllroomFacilityPage");
        in({"Hotel Management", "Room Info"});
        // This row comes after all the panels of Room Info. Position counts, because nothingElse()
        // compares the tree in display order.
        row("Room Review", "room-review-2.png", "RoomreviewShowPage");

        in({"Hotel Management"});
        panel("Booking Info", "4", "hotel-booking1.png");
        in({"Hotel Management", "Booking Info"});
        panel("Booking", "5", "hotel-booking1.png");
        in({"Hotel Management", "Booking Info", "Booking"});
        row("Single Room Booking", "New-2.png", "SingleRoomBooking");
        row("Multiple Room Booking", "white list", "MultipleRoomBookingPage");
        in({"Hotel Management", "Booking Info"});
        panel("Booking Vat", "6", "Vat-2.png");
        in({"Hotel Management", "Booking Info", "Booking Vat"});
        row("New Booking Vat", "New-2.png", "NewBookingvatPage");
        row("All Booking Vat", "white list", "Allbookingvatpage");
        in({"Hotel Management", "Booking Info"});
        row("Service Charge", "service1.png", "ServiceChargePage");

        in({"Hotel Management"});
        panel("Banking Info", "5", "hotel-bank1.png");
        in({"Hotel Management", "Banking Info"});
        // Here the rows stand before the panels, so rows and panels may be mixed within one body
        // in either order.
        row("Bank", "hotel-bank1.png", "BankPage");
        row("Mobile Bank", "Mobile-banking-2.png", "MobileBankPage");
        panel("Bank Transaction", "6", "Bank-transection-2.png");
        in({"Hotel Management", "Banking Info", "Bank Transaction"});
        row("New Bank Transaction", "New-2.png", "NewBankTransitionpage");
        row("Bank Transaction", "white list", "AllbankTransitionPage");
        in({"Hotel Management", "Banking Info"});
        panel("Mobile Transaction", "7", "Mobile-transsection-2.png");
        in({"Hotel Management", "Banking Info", "Mobile Transaction"});
        row("New Mobile Transition", "New-2.png", "NewMobileBankTransitionpage");
        row("Mobile Transitions", "white list", "AllmobilebankTransitionPage");

        in({});
        panel("Restaurant Management", "2", "restaurant1.png");
        in({"Restaurant Management"});
        panel("Orders", "3", "orders-2.png");
        in({"Restaurant Management", "Orders"});
        row("New Order", "New-2.png", "NewOrderPage");
        row("View Orders", "white list", "AllOrderPage");
        in({"Restaurant Management"});
        panel("Daily Cost", "4", "Daily-cost1.png");
        in({"Restaurant Management", "Daily Cost"});
        row("New Cost", "New-2.png", "NewDailyCostPage", restaurant);
        row("All Cost", "white list", "AlldailycostPage", restaurant);
        in({"Restaurant Management"});
        panel("Iteam", "5", "Items-2.png");
        in({"Restaurant Management", "Iteam"});
        row("New Iteam", "New-2.png", "NewIteamsPage");
        row("View Iteams", "white list", "AllIteamPage");
        in({"Restaurant Management"});
        panel("Menu", "6", "Menu-2.png");
        in({"Restaurant Management", "Menu"});
        row("New Menu", "New-2.png", "NewtodaymenuPage");
        row("View Menus", "white list", "TodayAllmenuPage");
        in({"Restaurant Management"});
        panel("Table Booking", "7", "table-booking.png");
        in({"Restaurant Management", "Table Booking"});
        row("New Booking", "New-2.png", "NewTableBookingpage");
        row("View Booking", "white list", "Alltablebookingpage");
        in({"Restaurant Management"});
        row("Food Type", "Food-type-2.png", "Foodtypepage");
        row("Food Category", "Food-Catagory-2.png", "FoodCategorypage");
        row("Food Vat", "food-vat.png", "FoodVatpage");
        row("Table", "table1.png", "TablePage");

        in({});
        // Panel values are listed, not counted from the position: this is the third group, yet its
        // value is "4".
        panel("Parking Management", "4", "parking-management1.png");
        in({"Parking Management"});
        panel("Charge", "5", "Charge-2.png");
        in({"Parking Management", "Charge"});
        row("New Charge", "New-2.png", "NewChargePage");
        // "list" takes the theme's text colour, where "white list" above takes plain white. The
        // two names stay separate so that each row is checked against its own colour source.
        row("View Charge", "list", "AllchargePage");
        in({"Parking Management"});
        panel("Daily Cost", "6", "Daily-cost1.png");
        in({"Parking Management", "Daily Cost"});
        // The parking "New Cost" opens the new-cost form for parking, as its sibling does.
        row("New Cost", "New-2.png", "NewDailyCostPage", parking);
        row("All Cost", "list", "AlldailycostPage", parking);
        in({"Parking Management"});
        panel("Parking", "7", "Parking-2.png");
        in({"Parking Management", "Parking"});
        row("New Parking", "New-2.png", "NewParkingPage");
        row("View Parking", "list", "Allparkingpage");
        in({"Parking Management"});
        row("Vehicle Category", "Vahicle-2.png", "VehicleCategoryPage");

        in({});
        panel("Hall Management", "5", "Hall-2.png");
        in({"Hall Management"});
        // The one entry drawn with the building glyph.
        row("Hall Category", "building", "HallCategoryPage");
        panel("Hall", "6", "Hall-2.png");
        in({"Hall Management", "Hall"});
        row("New Hall Booking", "New-2.png", "NewHallPage");
        row("View Hall", "list", "Allhallpage");
        in({"Hall Management"});
        panel("Hall Rent", "7", "Hall-rent-2.png");
        in({"Hall Management", "Hall Rent"});
        row("New Hall Rent", "New-2.png", "NewHallRentPage");
        row("View Hall rent", "list", "Allhallrentpage");
        in({"Hall Management"});
        panel("Hall Booking", "8", "Hall-booking-2.png");
        in({"Hall Management", "Hall Booking"});
        row("New Hall Book", "New-2.png", "NewHallBookingPage");
        row("View HallBooks", "list", "Allhallbookingpage");
        in({"Hall Management"});
        panel("Daily Cost", "9", "Daily-cost1.png");
        in({"Hall Management", "Daily Cost"});
        row("New Cost", "New-2.png", "NewDailyCostPage", hall);
        row("All Cost", "list", "AlldailycostPage", hall);

        in({});
        panel("Gym Management", "6", "Gym1.png");
        in({"Gym Management"});
        panel("Gym", "7", "Gym1.png");
        in({"Gym Management", "Gym"});
        row("New Gym", "New-2.png", "NewGymPage");
        row("View Gym", "list", "AllGympage");
        in({"Gym Management"});
        panel("Gym Charge", "8", "Gym-Charge-2.png");
        in({"Gym Management", "Gym Charge"});
        row("New Gym Charge", "New-2.png", "NewGymChargePage");
        row("View Gym Charge", "list", "AllGymChargepage");
        in({"Gym Management"});
        panel("Gym User", "9", "Gym-User-2.png");
        in({"Gym Management", "Gym User"});
        row("New Gym user", "New-2.png", "NewGymUserPage");
        row("View Gym Users", "list", "AllGymUserpage");

        in({});
        panel("Tour Management", "7", "Tour-2.png");
        in({"Tour Management"});
        row("Toure Package", "tour-package-2.png", "TourPackage");
        panel("Tour Guide", "8", "tour-guide-2.png");
        in({"Tour Management", "Tour Guide"});
        row("New Tour Guide", "New-2.png", "NewTourGuidePage");
        row("View Tour Guide", "list", "AllTourGuidepage");
        in({"Tour Management"});
        // The values of this group run 8, 10, 11, so a value cannot be worked out from the sibling
        // before it.
        panel("Guide Charge", "10", "Guide-charge-2.png");
        in({"Tour Management", "Guide Charge"});
        row("New Guide Charge", "New-2.png", "NewGuideChargePage");
        row("View Guide Charge", "list", "AllTourGuideChargepage");
        in({"Tour Management"});
        panel("Tour", "11", "Tour-2.png");
        in({"Tour Management", "Tour"});
        row("New Tour", "New-2.png", "NewTourPage");
        row("View tour", "list", "AllTourpage");
        return t;
    }();
    return tree;
}

// Full name of an entry, such as "Gym Management / Gym / New Gym". It names the data row in the
// test output and is compared with the strings that walkList() and walk() build, so all three must
// use the same separator.
QString entryName(const Entry &e)
{
    return (e.path + QStringList {e.title}).join(QStringLiteral(" / "));
}

// Index of the first header with this title, or -1 when there is none. A null list also gives -1,
// which lets open() pass on a findChild() result unchecked.
int panelIndexOf(const CustomExpansionPanelList *list, const QString &title)
{
    for (int i = 0; list && i < list->count(); ++i)
        if (list->header(i)->accessibleName() == title)
            return i;
    return -1;
}

// The picture the icon label of a header or a row shows.
QImage iconOf(const QWidget *holder)
{
    // The search goes through all levels below the holder. Labels without a pixmap, such as text
    // labels, are passed over and the first one with a picture wins.
    for (const QLabel *label : holder->findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            return label->pixmap().toImage();
    // A null image means no picture yet. The callers poll for a non-null one before they compare.
    return {};
}

// What `icon` must look like: a menu picture at its height (Daily-cost1.png 25, the others 30),
// or a glyph of the icon font in white (both the list's "white" and the theme's default icon
// colour, which is white on the dark menu).
QImage expectedIcon(const QString &icon, const QImage &drawn)
{
    // Glyphs have no file, so the expected image is rendered here through IconFont. Any other name
    // is looked up as a picture in the theme table.
    if (icon == QLatin1String("list") || icon == QLatin1String("white list")
        || icon == QLatin1String("building")) {
        const QColor colour = icon == QLatin1String("white list") ? QColor(Qt::white) : theme::text;
        const IconFont::Glyph glyph = icon == QLatin1String("building") ? IconFont::building
                                                                         : IconFont::list;
        // The glyph is rendered at the size found on screen: a drawn image 48 pixels high at ratio
        // 2 asks for a height of 24. The comparison thus covers shape and colour, while the height
        // of a glyph is taken as drawn.
        const qreal ratio = drawn.devicePixelRatio();
        return IconFont::pixmap(glyph, colour, qRound(drawn.height() / ratio), ratio).toImage();
    }
    // The height is part of the lookup key, so a picture listed in the table at another height
    // does not match.
    const int height = icon == QLatin1String("Daily-cost1.png") ? 25 : 30;
    // The position in the table is also the number by which the provider hands out the pixmap. For
    // "Daily-cost1.png" the loop looks for the pair {"images/icon2/Daily-cost1.png", 25} and
    // passes on its index.
    const auto &table = ThemeProvider::table();
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table.at(i) == qMakePair(QStringLiteral("images/icon2/") + icon, height))
            return Registry::instance().get<ThemeProvider>()->pixmap(int(i)).toImage();
    // A picture missing from the table gives a null image. The drawn one is known to be non-null
    // by then, so the comparison fails instead of passing by accident.
    return {};
}

// Depth first through a body as drawn: its rows and nested panel lists in layout order.
void walk(QWidget *body, const QStringList &path, QStringList *out);

void walkList(CustomExpansionPanelList *list, const QStringList &path, QStringList *out)
{
    // Each panel is written before its contents, the same order in which expectedTree() lists
    // them. Nothing is clicked and visibility is not asked, so closed panels are read as well.
    for (int i = 0; i < list->count(); ++i) {
        const QString title = list->header(i)->accessibleName();
        out->append((path + QStringList {title}).join(QStringLiteral(" / ")));
        walk(list->body(i), path + QStringList {title}, out);
    }
}

// Handles one body and calls walkList() for each nested list, which calls back here for the bodies
// below. A null body or one without a layout adds nothing and ends that branch.
void walk(QWidget *body, const QStringList &path, QStringList *out)
{
    QLayout *layout = body ? body->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Null for spacers and nested layouts. The cast below accepts null, and the findChild()
        // branch tests for it. A widget that is neither a row nor holds a panel list is skipped.
        QWidget *item = layout->itemAt(i)->widget();
        if (auto *row = qobject_cast<MenuRowButton *>(item))
            out->append((path + QStringList {row->text()}).join(QStringLiteral(" / ")));
        else if (auto *list = item ? item->findChild<CustomExpansionPanelList *>() : nullptr)
            walkList(list, path, out);
    }
}

} // namespace

// All data rows share one menu, so each starts with the panels as the previous one left them. Qt
// Test runs the slots in the order declared, which puts nothingElse() after the taps.
class TestMenuTree : public QObject {
    Q_OBJECT

private:
    // Declared before menu_, so it is destroyed after it.
    std::unique_ptr<TestService> service_;
    std::unique_ptr<DrawerPage> menu_;

    // The provider from which entry() reads the page that a tap has opened.
    PagecontrollerProvider *pageSlots()
    {
        return Registry::instance().get<PagecontrollerProvider>();
    }

    // Opens the panels of `path` as a user would and returns the list inside the last one (the
    // top list for an empty path) and that panel's body.
    bool open(const QStringList &path, CustomExpansionPanelList **list, QWidget **body)
    {
        *list = menu_->groupList();
        *body = nullptr;
        // With an empty path the loop does not run, and the caller gets the top list and a null
        // body. For {"Gym Management", "Gym"} it opens the group first, then looks for "Gym" in
        // the list inside that group's body.
        for (const QString &title : path) {
            // Also -1 when the panel opened last holds no further list, so a path that goes too
            // deep returns false.
            const int i = panelIndexOf(*list, title);
            if (i < 0)
                return false;
            // A nested header becomes visible only once its parent is open. The wait keeps the
            // event loop running for that and gives up with false after its timeout.
            QAbstractButton *header = (*list)->tapTarget(i);
            if (!QTest::qWaitFor([&] { return header->isVisible(); }))
                return false;
            // An earlier data row may have left this panel open, so the click is sent only to a
            // collapsed one.
            if (!(*list)->isChildExpanded(i))
                QTest::mouseClick(header, Qt::LeftButton);
            *body = (*list)->body(i);
            *list = (*body)->findChild<CustomExpansionPanelList *>();
        }
        // The last panel may still be opening at this point, so entry() waits for visibility
        // itself. The list is null when that panel holds rows alone.
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initShell();
        // Pages of areas this program does not link stand in as plain labels.
        for (const Entry &e : expectedTree())
            if (e.isRow() && !PageTable::instance().has(e.page))
                PageTable::instance().add(
                    e.page, [](const PageDescriptor &page) { return new QLabel(page.name); });
        // A QVERIFY that fails here leaves the function at once, and Qt Test then runs none of the
        // test functions.
        service_ = std::make_unique<TestService>();
        QVERIFY(service_->isListening());
        QVERIFY(!testenv::freshStart(*service_).isEmpty());
        // The login data is written before the menu is constructed, so it is in place from the
        // menu's first look at it.
        Box *login = BoxStore::instance().box(QStringLiteral("logindata"));
        login->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("tok")));
        login->put(QStringLiteral("1"), BoxValue::integer(1));

        menu_ = std::make_unique<DrawerPage>();
        // Tall enough that an open panel's rows are on screen without scrolling.
        menu_->resize(300, 4000);
        // isVisible() is true only when the whole chain of parents is shown, so the waits in
        // open() and entry() depend on this window being up.
        menu_->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu_.get()));
    }

    // Takes the menu down while the service is still there. If setup failed before the menu was
    // made, reset() on the empty pointer does nothing.
    void cleanupTestCase() { menu_.reset(); }

    // Qt Test calls this before entry() and then runs entry() once for each row added here.
    void entry_data()
    {
        // Column names and types must agree with the QFETCH lines in entry(), and the values below
        // must be streamed in the same order as the columns.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariant>("argument");
        for (const Entry &e : expectedTree())
            QTest::newRow(qPrintable(entryName(e)))
                << e.path << e.title << e.value << e.icon << e.page << e.argument;
    }

    // Opens the path, then checks either a panel's value and icon, or a row's icon and the page
    // its tap opens. Every entry finds its own way from the top list, so one can also be run
    // alone.
    void entry()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, title);
        QFETCH(QString, value);
        QFETCH(QString, icon);
        QFETCH(QString, page);
        QFETCH(QVariant, argument);

        CustomExpansionPanelList *list = nullptr;
        QWidget *body = nullptr;
        QVERIFY(open(path, &list, &body));

        // An empty page marks a panel, as in Entry::isRow().
        if (page.isEmpty()) {
            const int i = panelIndexOf(list, title);
            QVERIFY(i >= 0);
            QCOMPARE(list->value(i), value);
            // Theme pictures are taken when their row is first shown.
            QTRY_VERIFY(!iconOf(list->header(i)).isNull());
            // Read again after the wait, as the polled image is not kept. It is also the source of
            // size and pixel ratio for expectedIcon().
            const QImage drawn = iconOf(list->header(i));
            QCOMPARE(drawn, expectedIcon(icon, drawn));
            return;
        }

        // body is null for an empty path, so this part relies on every row having at least one
        // panel above it. The tree keeps to that: its top level holds panels alone.
        MenuRowButton *row = nullptr;
        // Direct children only, so rows inside nested panels of the same body are not taken for
        // this one. If two rows shared a title, the last would be used.
        for (MenuRowButton *r : body->findChildren<MenuRowButton *>(Qt::FindDirectChildrenOnly))
            if (r->text() == title)
                row = r;
        QVERIFY(row);
        // The panel may have been clicked open just now, and a tap needs the row on screen.
        QTRY_VERIFY(row->isVisible());
        QTRY_VERIFY(!iconOf(row).isNull());
        const QImage drawn = iconOf(row);
        QCOMPARE(drawn, expectedIcon(icon, drawn));

        // The page is compared right after the click without waiting, so the row has to set it
        // while the click is handled. For "All Cost" under Parking Management that is
        // "AlldailycostPage" with "3".
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(pageSlots()->innerCurrent(), (PageDescriptor {page, argument}));
    }

    // Nothing stands in the drawn menu but the entries above, and in their order.
    void nothingElse()
    {
        // entry() looks up known entries and would not notice an extra one or a changed order.
        // Comparing the two complete lists of names catches both, as well as a doubled entry.
        QStringList drawn;
        walkList(menu_->groupList(), {}, &drawn);
        QStringList expected;
        for (const Entry &e : expectedTree())
            expected << entryName(e);
        QCOMPARE(drawn, expected);
    }
};

QTEST_MAIN(TestMenuTree)
#include "tst_menutree.moc"
