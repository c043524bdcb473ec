/*
 * Enters the room-facility pages in the shared page table under their names, each with a factory
 * that creates the widget on request.
 */
#include "rooms/roomfacilities.h"

#include "rooms/allroomfacilitypage.h"
#include "rooms/newroomfacilitypage.h"
#include "rooms/rooms.h"
#include "rooms/updateroomfacilitypage.h"
#include "ui/pagetable.h"

void initRoomFacilities()
{
    using allroomfacility::Allrommfacility;
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("AllroomFacilityPage"),
        [](const PageDescriptor &) -> QWidget * { return new AllroomFacilityPage; });
    pages.add(QStringLiteral("NewRoomFacilityPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomFacilityPage; });
    pages.add(
        QStringLiteral("UpdateroomfacilityPage"), [](const PageDescriptor &page) -> QWidget * {
            const std::optional<Allrommfacility> row = page.record<Allrommfacility>();
            // The order of the tests matters, since row->id may be read only when there is a row.
            // An update needs the id for its request path.
            if (!row || !row->id)
                return unusablePage(page);
            return new UpdateroomfacilityPage(*row);
        });
}
