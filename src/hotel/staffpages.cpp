/*
 * Fills the page table with factories for the user, review category and review pages. Each entry
 * pairs a name with a function that builds a new page from a descriptor. Pages that need nothing
 * are made directly, the others after their record or id has been found in the descriptor. The
 * entries exist once registerStaffPages() has run.
 */
#include "hotel/staffpages.h"

#include "hotel/allhotelreviewcategorypage.h"
#include "hotel/allroomreviewcategorypage.h"
#include "hotel/alluserpage.h"
#include "hotel/hotelreviewshowpage.h"
#include "hotel/newhotelreviewcategorypage.h"
#include "hotel/newroomreviewcategorypage.h"
#include "hotel/newuserpage.h"
#include "hotel/roomreviewshowpage.h"
#include "hotel/updatehotelreviewcategorypage.h"
#include "hotel/updateroomreviewcategorypage.h"
#include "hotel/updateuserpage.h"
#include "ui/pagetable.h"

namespace {

// An update page opened without what it edits (a stale or hand-made descriptor) shows the inert
// page.

template <class Page> void addPlain(PageTable &pages, const char *name)
{
    // Page needs a constructor without arguments. The new page has no parent, so its ownership
    // passes to whoever called the factory.
    pages.add(
        QString::fromLatin1(name), [](const PageDescriptor &) -> QWidget * { return new Page; });
}

// Page must be constructible from a Record. The record is a local of the factory and ends with the
// call, so a page has to copy what it keeps.
template <class Page, class Record> void addRecordPage(PageTable &pages, const char *name)
{
    pages.add(QString::fromLatin1(name), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<Record> record = page.record<Record>();
        if (!record)
            return unusablePage(page);
        return new Page(*record);
    });
}

} // namespace

void registerStaffPages()
{
    PageTable &pages = PageTable::instance();
    addPlain<AlluserPage>(pages, "AlluserPage");
    addPlain<NewUserPage>(pages, "NewUserPage");
    // This page is built from an id, not a record, so addRecordPage does not fit and the check is
    // written out.
    pages.add(QStringLiteral("UpdateUserpage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = page.id();
        if (!id)
            return unusablePage(page);
        return new UpdateUserpage(*id);
    });

    addPlain<AllhotelreviewcategoryPage>(pages, "AllhotelreviewcategoryPage");
    addPlain<NewHotelreviewCategoryPage>(pages, "NewHotelreviewCategoryPage");
    addRecordPage<UpdateHotelreviewCategoryPage, allhotelreviewcategory::Allhotelreviewcategory>(
        pages, "UpdateHotelreviewCategoryPage");
    addPlain<AllroomreviewcategoryPage>(pages, "AllroomreviewcategoryPage");
    addPlain<NewroomreviewCategoryPage>(pages, "NewroomreviewCategoryPage");
    addRecordPage<UpdateroomreviewCategoryPage, allroomreviewcategory::Allroomreviewcategory>(
        pages, "UpdateroomreviewCategoryPage");

    addPlain<HotelreviewShowPage>(pages, "HotelreviewShowPage");
    addPlain<RoomreviewShowPage>(pages, "RoomreviewShowPage");
}
