/*
 * Fills the page table with three factories, each building one order page on request; the details
 * page is the one that needs something from its descriptor.
 */
#include "restaurant/orderpages.h"

#include "restaurant/allorderpage.h"
#include "restaurant/neworderpage.h"
#include "restaurant/orderdetailspage.h"
#include "ui/pagetable.h"

void registerOrderPages(PageTable &pages)
{
    pages.add(QStringLiteral("NewOrderPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewOrderPage; });
    pages.add(QStringLiteral("AllOrderPage"),
        [](const PageDescriptor &) -> QWidget * { return new AllOrderPage; });
    pages.add(QStringLiteral("OrderDetailsPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = page.id();
        // Without an id there is no order to load, so the factory stops before dereferencing the
        // empty optional.
        if (!id)
            return unusablePage(page);
        return new OrderDetailsPage(*id);
    });
}
