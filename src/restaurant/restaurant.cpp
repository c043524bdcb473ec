/*
 * Fills the shared table of pages with the restaurant's pages, each under the name a
 * PageDescriptor asks for. Plain pages get a factory that ignores its descriptor, while the edit
 * pages added here first read theirs and fall back to unusablePage() when it lacks what they need.
 * No page is built during registration; a factory makes a new one when it is called.
 */
#include "restaurant/restaurant.h"

#include "restaurant/alliteampage.h"
#include "restaurant/edititeamspage.h"
#include "restaurant/foodcategorypage.h"
#include "restaurant/foodtypepage.h"
#include "restaurant/foodvatpage.h"
#include "restaurant/menus/edittodaymenupage.h"
#include "restaurant/menus/newtodaymenupage.h"
#include "restaurant/menus/todayallmenupage.h"
#include "restaurant/newiteamspage.h"
#include "restaurant/orderpages.h"
#include "restaurant/tablebooking/alltablebookingpage.h"
#include "restaurant/tablebooking/edittablebooking.h"
#include "restaurant/tablebooking/newtablebookingpage.h"
#include "restaurant/tablepage.h"
#include "ui/pagetable.h"

namespace {

// Page must be constructible without arguments. The new page has no parent, so the caller of the
// factory has to take it over.
template <class Page> void addPage(PageTable &pages, const QString &name)
{
    pages.add(name, [](const PageDescriptor &) -> QWidget * { return new Page; });
}

} // namespace

void initRestaurant()
{
    PageTable &pages = PageTable::instance();
    addPage<Foodtypepage>(pages, QStringLiteral("Foodtypepage"));
    addPage<FoodCategorypage>(pages, QStringLiteral("FoodCategorypage"));
    addPage<FoodVatpage>(pages, QStringLiteral("FoodVatpage"));
    addPage<TablePage>(pages, QStringLiteral("TablePage"));
    addPage<AllIteamPage>(pages, QStringLiteral("AllIteamPage"));
    addPage<NewIteamsPage>(pages, QStringLiteral("NewIteamsPage"));
    pages.add(QStringLiteral("EditIteamsPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto item = page.record<alliteam::Alliteam>();
        if (!item)
            return unusablePage(page);
        return new EditIteamsPage(*item);
    });
    registerOrderPages(pages);

    addPage<TodayAllmenuPage>(pages, QStringLiteral("TodayAllmenuPage"));
    addPage<NewtodaymenuPage>(pages, QStringLiteral("NewtodaymenuPage"));
    pages.add(QStringLiteral("Edittodaymenupage"), [](const PageDescriptor &page) -> QWidget * {
        // This page takes only an id, unlike the two other edit pages here, which are built from a
        // copied record.
        const std::optional<qint64> id = page.id();
        if (!id)
            return unusablePage(page);
        return new Edittodaymenupage(*id);
    });
    addPage<Alltablebookingpage>(pages, QStringLiteral("Alltablebookingpage"));
    addPage<NewTableBookingpage>(pages, QStringLiteral("NewTableBookingpage"));
    pages.add(QStringLiteral("Edittablebooking"), [](const PageDescriptor &page) -> QWidget * {
        const auto booking = page.record<alltablebooking::Alltablebooking>();
        // The update request names the booking by id, so a record without one cannot open the
        // form.
        if (!booking || !booking->id)
            return unusablePage(page);
        return new Edittablebooking(*booking);
    });
}
