#include "ui/pagecontrollerprovider.h"

#include "core/registry.h"

PagecontrollerProvider::PagecontrollerProvider()
    : outerCurrent_{QStringLiteral("HotelLoginPage"), {}}
    , outerPrevious_{outerCurrent_}
    , innerCurrent_{QStringLiteral("Dashbordmain"), {}}
    , innerPrevious_{innerCurrent_}
    , innerWay_{innerCurrent_}
    , innerPreviousWay_{innerCurrent_}
{
}

namespace {

std::function<bool(const PageDescriptor &)> &menuPages()
{
    static std::function<bool(const PageDescriptor &)> isMenuPage;
    return isMenuPage;
}

// Whether `page` holds a copy of a record (a type of the program's own, where a page that loads
// its own record takes an id, a text or a list of texts). Such a copy is as new as the list that
// handed it over, and no newer.
bool carriesCopy(const PageDescriptor &page)
{
    return page.argument.metaType().isValid()
        && page.argument.metaType().id() >= QMetaType::User;
}

} // namespace

void PagecontrollerProvider::setMenuPages(std::function<bool(const PageDescriptor &)> isMenuPage)
{
    menuPages() = std::move(isMenuPage);
}

void PagecontrollerProvider::screenchange(const PageDescriptor &page)
{
    const PageDescriptor next = page; // `page` may be one of our own fields
    outerPrevious_ = outerCurrent_;
    outerCurrent_ = next;
    ++outerGeneration_;
    notifyListeners();
}

void PagecontrollerProvider::secoundscreenchange(const PageDescriptor &page)
{
    const PageDescriptor next = page;
    // A menu page is its own way in; the back arrow returns along the previous page's way;
    // any other page is reached along the current one's.
    const auto &isMenuPage = menuPages();
    PageDescriptor way = innerWay_;
    if (isMenuPage && isMenuPage(next))
        way = next;
    else if (next == innerPrevious_)
        way = innerPreviousWay_;
    innerPrevious_ = innerCurrent_;
    innerPreviousWay_ = innerWay_;
    innerCurrent_ = next;
    innerWay_ = way;
    ++innerGeneration_;
    notifyListeners();
}

void PagecontrollerProvider::back()
{
    secoundscreenchange(carriesCopy(innerPrevious_) ? innerPreviousWay_ : innerPrevious_);
}

void PagecontrollerProvider::keepInnerWithin(
    const std::function<bool(const PageDescriptor &)> &allowed, const PageDescriptor &fallback)
{
    if (!allowed(innerPreviousWay_))
        innerPrevious_ = innerPreviousWay_ = fallback;
    else if (carriesCopy(innerPrevious_))
        innerPrevious_ = innerPreviousWay_;
    if (!allowed(innerWay_))
        innerCurrent_ = innerWay_ = fallback;
    else if (carriesCopy(innerCurrent_))
        innerCurrent_ = innerWay_;
    else
        return;
    ++innerGeneration_;
    notifyListeners();
}

void redirectOuter(const PageDescriptor &page)
{
    Registry::instance().get<PagecontrollerProvider>()->screenchange(page);
}

void redirectInner(const PageDescriptor &page)
{
    Registry::instance().get<PagecontrollerProvider>()->secoundscreenchange(page);
}
