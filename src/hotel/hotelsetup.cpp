#include "hotel/hotelsetup.h"

#include "hotel/hotelrulespage.h"
#include "ui/pagetable.h"

void registerHotelSetupPages()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("HotelRulesPage"),
        [](const PageDescriptor &) -> QWidget * { return new HotelRulesPage; });
}
