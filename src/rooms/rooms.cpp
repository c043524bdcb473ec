/*
 * Registers the room type and room pages in the shared table of pages, then has rents, discounts
 * and facilities register theirs, so one call covers them all. Each entry pairs a name with a
 * factory that builds a new widget from a page descriptor. The two update pages depend on the
 * descriptor's argument and are replaced by a substitute widget when it doesn't fit.
 */
#include "rooms/rooms.h"

#include "rooms/allroompage.h"
#include "rooms/allroomtypepage.h"
#include "rooms/newroompage.h"
#include "rooms/newroomtypepage.h"
#include "rooms/roomdiscounts.h"
#include "rooms/roomfacilities.h"
#include "rooms/roomrents.h"
#include "rooms/updateroompage.h"
#include "rooms/updateroomtypepage.h"
#include "ui/pagetable.h"

void initRooms()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("ALlroomtypepage"),
        [](const PageDescriptor &) -> QWidget * { return new ALlroomtypepage; });
    pages.add(QStringLiteral("NewRoomTypePage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomTypePage; });
    pages.add(QStringLiteral("UpdateroomTypePage"), [](const PageDescriptor &page) -> QWidget * {
        // This page takes a whole record rather than an id, and the result must be checked before
        // it is dereferenced.
        const auto row = page.record<allroomtype::Allroomtype>();
        if (!row)
            return unusablePage(page);
        return new UpdateroomTypePage(*row);
    });
    pages.add(QStringLiteral("AllroomPage"),
        [](const PageDescriptor &) -> QWidget * { return new AllroomPage; });
    pages.add(QStringLiteral("NewRoomPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomPage; });
    pages.add(QStringLiteral("UpdateroomPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = page.id();
        if (!id)
            return unusablePage(page);
        return new UpdateroomPage(*id);
    });
    initRoomRents();
    initRoomDiscounts();
    initRoomFacilities();
}
