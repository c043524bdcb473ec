/*
 * Holds the menu as data: nested panels of rows, where a row names a page and may carry an
 * argument for it. One builder per management group fills its panels from the small helpers, and
 * groups() keeps the finished tree for the life of the program. The queries walk that tree:
 * reaches() tells whether a user's permissions lead to a page, and rows() flattens panels into a
 * plain list. The dashboard row stands outside the tree, and picture names are resolved to
 * positions in the theme provider's table.
 */
#include "shell/menutree.h"

#include "shell/themeprovider.h"

#include <QHash>

#include <algorithm>

namespace {

// The name is given without its folder; pictureIndex() puts "images/icon2/" in front when it looks
// one up.
MenuIcon pic(const char *asset)
{
    return MenuIcon::picture(QString::fromLatin1(asset));
}

// A row built without an argument keeps an invalid QVariant. That is part of its identity when
// reaches() compares, so a descriptor that carries an argument does not match such a row.
MenuRow row(const char *title, MenuIcon icon, const char *page, QVariant argument = {})
{
    return MenuRow {
        QString::fromUtf8(title), std::move(icon), QString::fromLatin1(page), std::move(argument)};
}

// The rows given here become the leading ones, which rows() lists before the nested panels.
// Callers add nested panels, trailing rows and a permission afterwards. `value` is unique only
// among panels of the same list: "3" is both Room Info and the Daily Cost panel inside its
// neighbour Hotel Info.
MenuPanel panel(const char *title, const char *value, MenuIcon icon, QList<MenuRow> rows)
{
    MenuPanel p;
    p.title = QString::fromUtf8(title);
    p.value = QString::fromLatin1(value);
    p.icon = std::move(icon);
    p.leadingRows = std::move(rows);
    return p;
}

// The department codes the daily-cost pages take.
const QVariant hotelCode = QStringLiteral("1");
const QVariant restaurantCode = QStringLiteral("2");
const QVariant parkingCode = QStringLiteral("3");
const QVariant hallCode = QStringLiteral("4");

// The departments share the same two pages, and only the argument tells them apart: code "2" gives
// an "AlldailycostPage" row that a descriptor with argument "3" does not match. `value` and the
// list icon are passed in because they depend on the group around the panel.
MenuPanel dailyCost(const char *value, const QVariant &code, MenuIcon listIcon)
{
    return panel("Daily Cost", value, pic("Daily-cost1.png"),
        {row("New Cost", pic("New-2.png"), "NewDailyCostPage", code),
            row("All Cost", listIcon, "AlldailycostPage", code)});
}

MenuPanel hotelManagement()
{
    const MenuIcon list = MenuIcon::list(true);

    MenuPanel hotelInfo = panel("Hotel Info", "2", pic("Hotel-info-2.png"),
        {row("Hotel Profile", pic("Hotel-Profile-2.png"), "HotelProfilePage"),
            row("Hotel Bank Info", pic("hotel-bank1.png"), "HotelBankInfoPage"),
            row("Services", pic("service1.png"), "ServicesPage"),
            row("House Rule", pic("House-Rules-2.png"), "HotelRulesPage"),
            row("Hotel Review", pic("Hotel-Review-02.png"), "HotelreviewShowPage")});
    MenuPanel hotelCost = dailyCost("3", hotelCode, list);
    // This comes on top of the group's own permission 2, since the walk checks each panel on the
    // way down: a gate that grants 2 but refuses 1 opens the group and still hides this panel. It
    // must be set before the list below is filled, because the list takes a copy.
    hotelCost.permission = 1;
    hotelInfo.panels = {
        hotelCost,
        panel("Hotel Review Category", "4", pic("Hotel-Review-02.png"),
            {row("New Review Category", pic("New-2.png"), "NewHotelreviewCategoryPage"),
                row("All Review Category", list, "AllhotelreviewcategoryPage")}),
        panel("user", "5", pic("User-2.png"),
            {row("New User", pic("New-2.png"), "NewUserPage"), row("Users", list, "AlluserPage")}),
        panel("Hotel Discount", "6", pic("Discount-02.png"),
            {row("New Hotel Discount", pic("New-2.png"), "NewDiscountPage"),
                row("Discounts", list, "AllhotelDiscountPAge")}),
    };

    MenuPanel roomInfo = panel("Room Info", "3", pic("room-info1.png"), {});
    roomInfo.panels = {
        panel("Room Type", "4", pic("all-types-2.png"),
            {row("New Type", pic("New-2.png"), "NewRoomTypePage"),
                row("All Types", pic("all-types-2.png"), "ALlroomtypepage")}),
        panel("Room Review Category", "5", pic("room-review-2.png"),
            {row("New Category", pic("New-2.png"), "NewroomreviewCategoryPage"),
                row("All Category", list, "AllroomreviewcategoryPage")}),
        panel("Rooms", "6", pic("Rooms-2.png"),
            {row("New Room", pic("New-2.png"), "NewRoomPage"),
                row("Rooms", pic("Rooms-2.png"), "AllroomPage")}),
        panel("Room Rent", "7", pic("Room-rent-2.png"),
            {row("New Room Rent", pic("New-2.png"), "NewRoomrentsPage"),
                row("Room Rents", list, "AllroomRentPage")}),
        panel("Room Discount", "8", pic("Discount-02.png"),
            {row("New Room Discount", pic("New-2.png"), "NewRoomDiscountPage"),
                row("Room Discounts", pic("Discount-02.png"), "Allroomdiscountpage")}),
        panel("Room Facilities", "9", pic("Facilities-2.png"),
            {row("New Room Facility", pic("New-2.png"), "NewRoomFacilityPage"),
                row("Room Facilities", pic("Facilities-2.png"), "AllroomFacilityPage")}),
    };
    // A trailing row follows the nested panels, so Room Review comes after the Room Facilities
    // rows when the tree is flattened.
    roomInfo.trailingRows = {row("Room Review", pic("room-review-2.png"), "RoomreviewShowPage")};

    MenuPanel bookingInfo = panel("Booking Info", "4", pic("hotel-booking1.png"), {});
    bookingInfo.panels = {
        panel("Booking", "5", pic("hotel-booking1.png"),
            {row("Single Room Booking", pic("New-2.png"), "SingleRoomBooking"),
                row("Multiple Room Booking", list, "MultipleRoomBookingPage")}),
        panel("Booking Vat", "6", pic("Vat-2.png"),
            {row("New Booking Vat", pic("New-2.png"), "NewBookingvatPage"),
                row("All Booking Vat", list, "Allbookingvatpage")}),
    };
    bookingInfo.trailingRows = {row("Service Charge", pic("service1.png"), "ServiceChargePage")};

    MenuPanel bankingInfo = panel("Banking Info", "5", pic("hotel-bank1.png"),
        {row("Bank", pic("hotel-bank1.png"), "BankPage"),
            row("Mobile Bank", pic("Mobile-banking-2.png"), "MobileBankPage")});
    bankingInfo.panels = {
        panel("Bank Transaction", "6", pic("Bank-transection-2.png"),
            {row("New Bank Transaction", pic("New-2.png"), "NewBankTransitionpage"),
                row("Bank Transaction", list, "AllbankTransitionPage")}),
        panel("Mobile Transaction", "7", pic("Mobile-transsection-2.png"),
            {row("New Mobile Transition", pic("New-2.png"), "NewMobileBankTransitionpage"),
                row("Mobile Transitions", list, "AllmobilebankTransitionPage")}),
    };

    MenuPanel group = panel("Hotel Management", "1", pic("hotel-management-2.png"), {});
    group.permission = 2;
    // The four panels are copied in here, so they must be complete by now; a later change to one
    // of the locals would not reach the tree.
    group.panels = {hotelInfo, roomInfo, bookingInfo, bankingInfo};
    return group;
}

MenuPanel restaurantManagement()
{
    const MenuIcon list = MenuIcon::list(true);
    MenuPanel group = panel("Restaurant Management", "2", pic("restaurant1.png"), {});
    // Permission ids and panel values are separate numberings: this group has value "2" and asks
    // for permission 3.
    group.permission = 3;
    group.panels = {
        panel("Orders", "3", pic("orders-2.png"),
            {row("New Order", pic("New-2.png"), "NewOrderPage"),
                row("View Orders", list, "AllOrderPage")}),
        dailyCost("4", restaurantCode, list),
        panel("Iteam", "5", pic("Items-2.png"),
            {row("New Iteam", pic("New-2.png"), "NewIteamsPage"),
                row("View Iteams", list, "AllIteamPage")}),
        panel("Menu", "6", pic("Menu-2.png"),
            {row("New Menu", pic("New-2.png"), "NewtodaymenuPage"),
                row("View Menus", list, "TodayAllmenuPage")}),
        panel("Table Booking", "7", pic("table-booking.png"),
            {row("New Booking", pic("New-2.png"), "NewTableBookingpage"),
                row("View Booking", list, "Alltablebookingpage")}),
    };
    group.trailingRows = {
        row("Food Type", pic("Food-type-2.png"), "Foodtypepage"),
        row("Food Category", pic("Food-Catagory-2.png"), "FoodCategorypage"),
        row("Food Vat", pic("food-vat.png"), "FoodVatpage"),
        row("Table", pic("table1.png"), "TablePage"),
    };
    return group;
}

MenuPanel parkingManagement()
{
    const MenuIcon list = MenuIcon::list(false);
    MenuPanel group = panel("Parking Management", "4", pic("parking-management1.png"), {});
    group.permission = 4;
    group.panels = {
        panel("Charge", "5", pic("Charge-2.png"),
            {row("New Charge", pic("New-2.png"), "NewChargePage"),
                row("View Charge", list, "AllchargePage")}),
        // "New Cost" opens the new-cost form for parking, like its sibling "All Cost".
        dailyCost("6", parkingCode, list),
        panel("Parking", "7", pic("Parking-2.png"),
            {row("New Parking", pic("New-2.png"), "NewParkingPage"),
                row("View Parking", list, "Allparkingpage")}),
    };
    // Flattened, this group gives seven rows: two from each of its three panels, starting with New
    // Charge, and then Vehicle Category last.
    group.trailingRows = {row("Vehicle Category", pic("Vahicle-2.png"), "VehicleCategoryPage")};
    return group;
}

MenuPanel hallManagement()
{
    // The flag given to the list icon is false here and in the parking, gym and tour groups, and
    // true in the hotel and restaurant groups. This is why dailyCost() receives the icon from its
    // caller.
    const MenuIcon list = MenuIcon::list(false);
    MenuPanel group = panel("Hall Management", "5", pic("Hall-2.png"),
        {row("Hall Category", MenuIcon::building(), "HallCategoryPage")});
    group.permission = 7;
    group.panels = {
        panel("Hall", "6", pic("Hall-2.png"),
            {row("New Hall Booking", pic("New-2.png"), "NewHallPage"),
                row("View Hall", list, "Allhallpage")}),
        panel("Hall Rent", "7", pic("Hall-rent-2.png"),
            {row("New Hall Rent", pic("New-2.png"), "NewHallRentPage"),
                row("View Hall rent", list, "Allhallrentpage")}),
        panel("Hall Booking", "8", pic("Hall-booking-2.png"),
            {row("New Hall Book", pic("New-2.png"), "NewHallBookingPage"),
                row("View HallBooks", list, "Allhallbookingpage")}),
        dailyCost("9", hallCode, list),
    };
    return group;
}

MenuPanel gymManagement()
{
    const MenuIcon list = MenuIcon::list(false);
    MenuPanel group = panel("Gym Management", "6", pic("Gym1.png"), {});
    // With hasPermission() as the gate, id 1 has no second way in: its own entry and the fallback
    // entry are the same, so a user holding only 2, 3, 4 and 7 does not see this group.
    group.permission = 1;
    group.panels = {
        panel("Gym", "7", pic("Gym1.png"),
            {row("New Gym", pic("New-2.png"), "NewGymPage"), row("View Gym", list, "AllGympage")}),
        panel("Gym Charge", "8", pic("Gym-Charge-2.png"),
            {row("New Gym Charge", pic("New-2.png"), "NewGymChargePage"),
                row("View Gym Charge", list, "AllGymChargepage")}),
        panel("Gym User", "9", pic("Gym-User-2.png"),
            {row("New Gym user", pic("New-2.png"), "NewGymUserPage"),
                row("View Gym Users", list, "AllGymUserpage")}),
    };
    return group;
}

MenuPanel tourManagement()
{
    const MenuIcon list = MenuIcon::list(false);
    MenuPanel group = panel("Tour Management", "7", pic("Tour-2.png"),
        {row("Toure Package", pic("tour-package-2.png"), "TourPackage")});
    // The same id as the gym group, so a gate shows or hides the two together.
    group.permission = 1;
    group.panels = {
        panel("Tour Guide", "8", pic("tour-guide-2.png"),
            {row("New Tour Guide", pic("New-2.png"), "NewTourGuidePage"),
                row("View Tour Guide", list, "AllTourGuidepage")}),
        panel("Guide Charge", "10", pic("Guide-charge-2.png"),
            {row("New Guide Charge", pic("New-2.png"), "NewGuideChargePage"),
                row("View Guide Charge", list, "AllTourGuideChargepage")}),
        panel("Tour", "11", pic("Tour-2.png"),
            {row("New Tour", pic("New-2.png"), "NewTourPage"),
                row("View tour", list, "AllTourpage")}),
    };
    return group;
}

} // namespace

// The tree is built at the first call, and the returned reference stays valid until the program
// ends. The builders copy the department codes above, which are globals set up during start-up, so
// a static initialiser in another source file must not call this: the codes might not exist yet.
// The order here is the order in which rows() lists the groups.
const QList<MenuPanel> &MenuTree::groups()
{
    static const QList<MenuPanel> tree = {
        hotelManagement(),
        restaurantManagement(),
        parkingManagement(),
        hallManagement(),
        gymManagement(),
        tourManagement(),
    };
    return tree;
}

// Kept apart from the groups, so it belongs to no panel and has no permission; a caller that
// flattens groups() has to add this row itself.
const MenuRow &MenuTree::dashboard()
{
    static const MenuRow row {
        QStringLiteral("DashBoard"), pic("Dashbord1.png"), QStringLiteral("Dashbordmain"), {}};
    return row;
}

// The result is a position in the whole theme table, not a count among the menu pictures, or -1
// when no menu picture has that name. If an asset stands at position 3 with height 70 and at 8 and
// 12 with smaller heights, the answer is 8.
int MenuTree::pictureIndex(const QString &asset)
{
    // Looked up for every row of the menu: the table is read into a hash once. The 70-high
    // pictures are the dashboard's tiles; of several menu pictures of one asset, the first.
    static const QHash<QString, int> menuPictures = [] {
        QHash<QString, int> byAsset;
        const auto &table = ThemeProvider::table();
        for (qsizetype i = 0; i < table.size(); ++i) {
            // The contains() test keeps the first position, because insert() would replace it with
            // a later one.
            if (table.at(i).second < 70 && !byAsset.contains(table.at(i).first))
                byAsset.insert(table.at(i).first, int(i));
        }
        return byAsset;
    }();
    return menuPictures.value(QStringLiteral("images/icon2/") + asset, -1);
}

namespace {

// Searches depth first and stops at the first match. Skipping a refused panel also skips what is
// nested in it, so a row counts only when each panel above it is open. Permission 0 means open and
// is not put to `granted`. An empty panel list gives false.
bool panelsReach(const QList<MenuPanel> &panels, const PageDescriptor &page,
    const std::function<bool(int)> &granted)
{
    // The name alone is not enough, since "AlldailycostPage" stands under four groups: with
    // argument "1" it is the hotel's row, behind permissions 2 and 1, and with "4" the hall's,
    // behind 7.
    const auto opens = [&page](const MenuRow &row) {
        return row.page == page.name && row.argument == page.argument;
    };
    for (const MenuPanel &panel : panels) {
        // A panel the user cannot see hides everything in it.
        if (panel.permission != 0 && !granted(panel.permission))
            continue;
        if (std::any_of(panel.leadingRows.begin(), panel.leadingRows.end(), opens)
            || std::any_of(panel.trailingRows.begin(), panel.trailingRows.end(), opens)
            || panelsReach(panel.panels, page, granted))
            return true;
    }
    return false;
}

} // namespace

// The dashboard is compared first, so it is reachable whatever `granted` would say. A page that
// has no row in the menu gives false even if it can be opened in another way. `granted` must hold
// a callable for other pages: the first group already asks it about permission 2, and calling an
// empty std::function throws.
bool MenuTree::reaches(const PageDescriptor &page, const std::function<bool(int)> &granted)
{
    const MenuRow &home = dashboard();
    if (home.page == page.name && home.argument == page.argument)
        return true;
    return panelsReach(groups(), page, granted);
}

// Flattens without looking at permissions, so the result also holds rows that a given user may not
// see; reaches() is the check for that. Each panel gives its leading rows, then its nested panels
// by recursion, then its trailing rows. The rows are copies, and a page that has several rows
// appears once for each.
QList<MenuRow> MenuTree::rows(const QList<MenuPanel> &panels)
{
    QList<MenuRow> out;
    for (const MenuPanel &p : panels) {
        out += p.leadingRows;
        out += rows(p.panels);
        out += p.trailingRows;
    }
    return out;
}
