#include "tour/tourmanagement.h"

#include "tour/alltourpage.h"
#include "tour/chargesandpackages.h"
#include "tour/newtourpage.h"
#include "tour/showtourdetailspage.h"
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
        if (!id)
            return unusablePage(page);
        return new ShowTourDetailsPage(*id);
    });
    registerChargeAndPackagePages();
}
