/*
 * Fills the page table with a factory for each hall page, stored under the name by which the page
 * is asked for. Nothing is built here: a factory makes a new widget when it is called. Most
 * factories ignore the descriptor, but the two editors read from it the record they start with.
 */
#include "hall/hallmanagement.h"

#include "hall/allhallbookingpage.h"
#include "hall/allhallpage.h"
#include "hall/allhallrentpage.h"
#include "hall/hallcategorypage.h"
#include "hall/hallformpage.h"
#include "hall/hallrentformpage.h"
#include "hall/newhallbookingpage.h"
#include "ui/pagetable.h"

void initHall()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("HallCategoryPage"),
        [](const PageDescriptor &) -> QWidget * { return new HallCategoryPage; });
    pages.add(QStringLiteral("Allhallpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allhallpage; });
    pages.add(QStringLiteral("NewHallPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewHallPage; });
    // The descriptor may lack a usable hall record. The editor needs one to fill its fields and to
    // know the id, so unusablePage() supplies the widget in that case.
    pages.add(QStringLiteral("UpdateHallPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto row = page.record<hall::Hall>();
        if (!row)
            return unusablePage(page);
        return new UpdateHallPage(*row);
    });
    pages.add(QStringLiteral("Allhallrentpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allhallrentpage; });
    pages.add(QStringLiteral("NewHallRentPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewHallRentPage; });
    pages.add(QStringLiteral("UpdateHallRentPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto row = page.record<hallrent::AllHAllrent>();
        if (!row)
            return unusablePage(page);
        return new UpdateHallRentPage(*row);
    });
    pages.add(QStringLiteral("NewHallBookingPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewHallBookingPage; });
    pages.add(QStringLiteral("Allhallbookingpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allhallbookingpage; });
}
