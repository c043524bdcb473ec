#include "shell/shell.h"

#include "shell/shellpages.h"

void initShell()
{
    registerFramePages();
    registerSigninPages();
    registerMenuPages();
    registerDashboardPages();
    registerSignupPages();
}
