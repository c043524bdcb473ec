/*
 * Adds one factory per page name to the shared page table, each making a new widget when called;
 * only the editor's factory reads the descriptor's argument.
 */
#include "tour/chargesandpackages.h"

#include "tour/alltourguidechargepage.h"
#include "tour/guidechargeformpage.h"
#include "tour/tourpackage.h"
#include "ui/pagetable.h"

void registerChargeAndPackagePages()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("NewGuideChargePage"),
        [](const PageDescriptor &) -> QWidget * { return new NewGuideChargePage; });
    pages.add(QStringLiteral("AllTourGuideChargepage"),
        [](const PageDescriptor &) -> QWidget * { return new AllTourGuideChargepage; });
    pages.add(QStringLiteral("UpdateGuideChargePage"), [](const PageDescriptor &page) -> QWidget * {
        // The editor sends its update under the row's id, so an argument that is no such record,
        // or has no id, gets the unusable page instead.
        const auto row = page.record<allguidecharge::AllGuideCharge>();
        if (!row || !row->id)
            return unusablePage(page);
        return new UpdateGuideChargePage(*row);
    });
    pages.add(QStringLiteral("TourPackage"),
        [](const PageDescriptor &) -> QWidget * { return new TourPackage; });
}
