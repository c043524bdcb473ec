/*
 * Fills the page table with one factory for each gym page. Registering only stores the factories;
 * a page is built when its factory is called. The two editors need a record from the descriptor,
 * while the other six pages ignore it.
 */
#include "gym/gymmanagement.h"

#include "gym/allgympage.h"
#include "gym/gymchargeformpage.h"
#include "gym/gymformpage.h"
#include "gym/newgymuserpage.h"
#include "ui/pagetable.h"

void initGym()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("NewGymPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewGymPage; });
    pages.add(QStringLiteral("AllGympage"),
        [](const PageDescriptor &) -> QWidget * { return new AllGympage; });
    pages.add(QStringLiteral("UpdategymPAge"), [](const PageDescriptor &page) -> QWidget * {
        // The descriptor has to carry an allgym::Allgym; without one the factory returns
        // unusablePage, so the editor is never built on a missing row.
        const auto row = page.record<allgym::Allgym>();
        if (!row)
            return unusablePage(page);
        // The editor keeps its own copy of the row and does not depend on the descriptor
        // afterwards.
        return new UpdategymPAge(*row);
    });
    pages.add(QStringLiteral("NewGymChargePage"),
        [](const PageDescriptor &) -> QWidget * { return new NewGymChargePage; });
    pages.add(QStringLiteral("AllGymChargepage"),
        [](const PageDescriptor &) -> QWidget * { return new AllGymChargepage; });
    pages.add(QStringLiteral("UpdateGymCharge"), [](const PageDescriptor &page) -> QWidget * {
        // The record type differs from the gym editor's: whoever opens this page must pass a
        // gymcharge::AllgymCharge.
        const auto row = page.record<gymcharge::AllgymCharge>();
        if (!row)
            return unusablePage(page);
        return new UpdateGymCharge(*row);
    });
    pages.add(QStringLiteral("NewGymUserPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewGymUserPage; });
    pages.add(QStringLiteral("AllGymUserpage"),
        [](const PageDescriptor &) -> QWidget * { return new AllGymUserpage; });
}
