/*
 * Registers the dashboard and its four result pages in the page table, under the names that page
 * descriptors carry. An entry is a factory that builds a new page when called; the result pages
 * share one template that unpacks the date range.
 */
#include "shell/brinmoorbookingsearchpage.h"
#include "shell/combainbookingsearchpage.h"
#include "shell/dashbordmain.h"
#include "shell/hotelbookingsearchpage.h"
#include "shell/resturenthistorysearchpage.h"
#include "shell/shellpages.h"
#include "ui/pagetable.h"

namespace {

// A result page's argument is the pair of date texts {start, end}.
template <class Page> PageTable::Factory resultPage()
{
    return [](const PageDescriptor &page) -> QWidget * {
        // value() gives an empty string for a missing index, so an argument with fewer than two
        // texts still builds a page.
        const QStringList range = page.argument.toStringList();
        return new Page(range.value(0), range.value(1));
    };
}

} // namespace

void registerDashboardPages()
{
    PageTable &pages = PageTable::instance();
    pages.add(
        QStringLiteral("Dashbordmain"), [](const PageDescriptor &) { return new Dashbordmain; });
    pages.add(QStringLiteral("Combainbookingsearchpage"), resultPage<Combainbookingsearchpage>());
    pages.add(QStringLiteral("HotelBookingSearchPage"), resultPage<HotelBookingSearchPage>());
    pages.add(QStringLiteral("Brinmoorbookingsearchpage"), resultPage<Brinmoorbookingsearchpage>());
    pages.add(
        QStringLiteral("ResturentHistorySearchPage"), resultPage<ResturentHistorySearchPage>());
}
