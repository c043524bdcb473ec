/*
 * Registers the three room rent pages as factories in the shared table of pages; the table runs a
 * factory with the descriptor of the page asked for.
 */
#include "rooms/roomrents.h"

#include "rooms/allroomrentpage.h"
#include "rooms/editroomrentspage.h"
#include "rooms/newroomrentspage.h"
#include "rooms/rooms.h"
#include "ui/pagetable.h"

void initRoomRents()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("AllroomRentPage"),
        [](const PageDescriptor &) -> QWidget * { return new AllroomRentPage; });
    pages.add(QStringLiteral("NewRoomrentsPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomrentsPage; });
    pages.add(QStringLiteral("EditRoomrentsPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = page.id();
        // The edit page can't work without a rent id, so a descriptor lacking one gets the
        // substitute widget.
        if (!id)
            return unusablePage(page);
        return new EditRoomrentsPage(*id);
    });
}
