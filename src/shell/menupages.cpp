/*
 * Enters the drawer page's builder in the page table; it ignores the descriptor.
 */
#include "shell/drawerpage.h"
#include "shell/shellpages.h"
#include "ui/pagetable.h"

void registerMenuPages()
{
    PageTable::instance().add(
        QStringLiteral("DrawerPage"), [](const PageDescriptor &) { return new DrawerPage; });
}
