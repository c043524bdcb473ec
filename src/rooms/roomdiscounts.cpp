/*
 * Enters a name and a factory for each room-discount page in the shared page table. This must run
 * before a page is opened by name; the widgets are created only when a factory is called.
 */
#include "rooms/roomdiscounts.h"

#include "rooms/allroomdiscount.h"
#include "rooms/allroomdiscountpage.h"
#include "rooms/newroomdiscountpage.h"
#include "rooms/rooms.h"
#include "rooms/updateroomdiscountpage.h"
#include "ui/pagetable.h"

void initRoomDiscounts()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("Allroomdiscountpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allroomdiscountpage; });
    pages.add(QStringLiteral("NewRoomDiscountPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomDiscountPage; });
    pages.add(
        QStringLiteral("UpdateRoomDiscountPage"), [](const PageDescriptor &page) -> QWidget * {
            const auto row = page.record<allromdiscount::Allroomdiscount>();
            // The list opens this page only for rows with an id.
            if (!row || !row->id)
                return unusablePage(page);
            // Both optionals were tested above, so the id can go in as a plain number.
            return new UpdateRoomDiscountPage(*row->id, *row);
        });
}
