/*
 * Ties two sign-up page names to factories; each call builds a fresh page and passes it nothing
 * from the descriptor.
 */
#include "shell/mewssagepage.h"
#include "shell/registationpage.h"
#include "shell/shellpages.h"
#include "ui/pagetable.h"

void registerSignupPages()
{
    PageTable::instance().add(QStringLiteral("RegistationPage"),
        [](const PageDescriptor &) { return new RegistationPage; });
    PageTable::instance().add(
        QStringLiteral("MewssagePage"), [](const PageDescriptor &) { return new MewssagePage; });
}
