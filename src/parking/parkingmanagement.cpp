/*
 * Fills the page table with one factory for each car park page, so a page is built when its
 * factory runs and not at registration. Pages that edit a record take it from the descriptor; the
 * others ignore the descriptor.
 */
#include "parking/parkingmanagement.h"

#include "parking/allchargepage.h"
#include "parking/allparkingpage.h"
#include "parking/chargeformpage.h"
#include "parking/editparkingpage.h"
#include "parking/newparkingpage.h"
#include "parking/vehiclecategorypage.h"
#include "ui/pagetable.h"

void initParking()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("NewParkingPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewParkingPage; });
    pages.add(QStringLiteral("Allparkingpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allparkingpage; });
    pages.add(QStringLiteral("EditParkingPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto row = page.record<allparking::Allparking>();
        // The update request puts the id in its path, so a row that is absent or has no id gets
        // the unusable page instead of a form that could not save.
        if (!row || !row->id)
            return unusablePage(page);
        return new EditParkingPage(*row);
    });
    pages.add(QStringLiteral("NewChargePage"),
        [](const PageDescriptor &) -> QWidget * { return new NewChargePage; });
    pages.add(QStringLiteral("AllchargePage"),
        [](const PageDescriptor &) -> QWidget * { return new AllchargePage; });
    pages.add(QStringLiteral("UpdateChargepage"), [](const PageDescriptor &page) -> QWidget * {
        const auto rate = page.record<allcharge::AllCharge>();
        // The same rule as for a parking: without a rate and its id there is nothing to edit.
        if (!rate || !rate->id)
            return unusablePage(page);
        return new UpdateChargepage(*rate);
    });
    pages.add(QStringLiteral("VehicleCategoryPage"),
        [](const PageDescriptor &) -> QWidget * { return new VehicleCategoryPage; });
}
