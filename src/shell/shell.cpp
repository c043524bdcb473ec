#include "shell/shell.h"

#include "shell/menutree.h"
#include "shell/shellpages.h"
#include "ui/pagecontrollerprovider.h"

void initShell()
{
    // The pages the menu opens are the ways into the work area (the page slots' safe sign-in).
    PagecontrollerProvider::setMenuPages([](const PageDescriptor &page) {
        return MenuTree::reaches(page, [](int) { return true; });
    });
    registerFramePages();
    registerSigninPages();
    registerMenuPages();
    registerDashboardPages();
    registerSignupPages();
}
