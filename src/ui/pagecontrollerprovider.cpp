#include "ui/pagecontrollerprovider.h"

#include "core/registry.h"

PagecontrollerProvider::PagecontrollerProvider()
    : outerCurrent_{QStringLiteral("HotelLoginPage"), {}}
    , outerPrevious_{outerCurrent_}
    , innerCurrent_{QStringLiteral("Dashbordmain"), {}}
    , innerPrevious_{innerCurrent_}
{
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
    innerPrevious_ = innerCurrent_;
    innerCurrent_ = next;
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
