/*
 * Fills the shared page table with one factory per setup page, keyed by the page's name. Most
 * factories ignore the descriptor and build a fresh page; the two edit pages take their record
 * from it and fall back to unusablePage() without one.
 */
#include "hotel/hotelsetup.h"

#include "hotel/allhoteldiscountpage.h"
#include "hotel/editdiscountpage.h"
#include "hotel/hotelprofilepage.h"
#include "hotel/hotelrulespage.h"
#include "hotel/newdiscountpage.h"
#include "hotel/serviceseditpage.h"
#include "hotel/servicespage.h"
#include "ui/pagetable.h"

void registerHotelSetupPages()
{
    PageTable &pages = PageTable::instance();
    // Keys are plain strings, so whoever opens a page must use the same spelling, capitals
    // included.
    pages.add(QStringLiteral("HotelProfilePage"),
        [](const PageDescriptor &) -> QWidget * { return new HotelProfilePage; });
    pages.add(QStringLiteral("HotelRulesPage"),
        [](const PageDescriptor &) -> QWidget * { return new HotelRulesPage; });
    pages.add(QStringLiteral("ServicesPage"),
        [](const PageDescriptor &) -> QWidget * { return new ServicesPage; });
    pages.add(QStringLiteral("ServiceseditPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto service = page.record<allservicedata::Allservicesdata>();
        // The table opens this page only for services with an id.
        if (!service || !service->id)
            return unusablePage(page);
        // The check above makes both dereferences valid; the id is passed separately, already
        // unwrapped.
        return new ServiceseditPage(*service, *service->id);
    });
    pages.add(QStringLiteral("AllhotelDiscountPAge"),
        [](const PageDescriptor &) -> QWidget * { return new AllhotelDiscountPAge; });
    pages.add(QStringLiteral("NewDiscountPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewDiscountPage; });
    pages.add(QStringLiteral("EditDiscountPage"), [](const PageDescriptor &page) -> QWidget * {
        // The test below stops at a missing row, so the id is read only from a row that exists.
        const auto row = page.record<allhoteldiscount::Allhoteldiscount>();
        // The list opens this page only for periods with an id.
        if (!row || !row->id)
            return unusablePage(page);
        return new EditDiscountPage(*row, *row->id);
    });
}
