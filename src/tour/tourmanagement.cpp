/*
 * Fills the page table with factories keyed by page name, so a page widget is built only when its
 * factory runs. Factories that need an argument read it from the descriptor and fall back to
 * unusablePage() when it is absent.
 */
#include "tour/tourmanagement.h"

#include "tour/alltourguidepage.h"
#include "tour/alltourpage.h"
#include "tour/chargesandpackages.h"
#include "tour/newtourpage.h"
#include "tour/showtourdetailspage.h"
#include "tour/tourguideformpage.h"
#include "ui/pagetable.h"

void initTour()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("NewTourPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewTourPage; });
    pages.add(QStringLiteral("AllTourpage"),
        [](const PageDescriptor &) -> QWidget * { return new AllTourpage; });
    pages.add(QStringLiteral("ShowTourDetailsPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = page.id();
        // Tests for presence, not value: an id of 0 still opens the page.
        if (!id)
            return unusablePage(page);
        return new ShowTourDetailsPage(*id);
    });
    registerChargeAndPackagePages();
    pages.add(QStringLiteral("NewTourGuidePage"),
        [](const PageDescriptor &) -> QWidget * { return new NewTourGuidePage; });
    pages.add(QStringLiteral("AllTourGuidepage"),
        [](const PageDescriptor &) -> QWidget * { return new AllTourGuidepage; });
    pages.add(QStringLiteral("UpdateTourGuidePage"), [](const PageDescriptor &page) -> QWidget * {
        const auto row = page.record<alltoureguide::AlltourGuide>();
        // Without a record there is no guide to edit, and dereferencing the empty optional below
        // would be undefined.
        if (!row)
            return unusablePage(page);
        return new UpdateTourGuidePage(*row);
    });
}
