/*
 * Registers two sign-in pages by name; each factory ignores its descriptor and makes a new page on
 * every call.
 */
#include "shell/hotelloginpage.h"
#include "shell/loginmessagepage.h"
#include "shell/shellpages.h"
#include "ui/pagetable.h"

void registerSigninPages()
{
    PageTable::instance().add(QStringLiteral("HotelLoginPage"),
        [](const PageDescriptor &) { return new HotelLoginPage; });
    PageTable::instance().add(QStringLiteral("LoginmessagePage"),
        [](const PageDescriptor &) { return new LoginmessagePage; });
}
