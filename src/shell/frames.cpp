/*
 * Ties the names HomePage and DashbordPage to functions that build those pages, ignoring the
 * descriptor passed to them.
 */
#include "shell/dashbordpage.h"
#include "shell/homepage.h"
#include "shell/shellpages.h"
#include "ui/pagetable.h"

void registerFramePages()
{
    PageTable::instance().add(QStringLiteral("HomePage"), [](const PageDescriptor &) { return new HomePage; });
    PageTable::instance().add(QStringLiteral("DashbordPage"),
                              [](const PageDescriptor &) { return new DashbordPage; });
}
