#include "hotel/hotelsetup.h"

#include "hotel/hotelrulespage.h"
#include "hotel/serviceseditpage.h"
#include "hotel/servicespage.h"
#include "ui/pagetable.h"

void registerHotelSetupPages()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("HotelRulesPage"),
        [](const PageDescriptor &) -> QWidget * { return new HotelRulesPage; });
    pages.add(QStringLiteral("ServicesPage"),
        [](const PageDescriptor &) -> QWidget * { return new ServicesPage; });
    pages.add(QStringLiteral("ServiceseditPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto service = page.record<allservicedata::Allservicesdata>();
        // The table opens this page only for services with an id.
        if (!service || !service->id)
            return unusablePage(page);
        return new ServiceseditPage(*service, *service->id);
    });
}
