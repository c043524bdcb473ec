#include "accounts/accounts.h"

#include "accounts/bankpage.h"
#include "accounts/mobilebankpage.h"
#include "ui/pagetable.h"

void initAccounts()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("BankPage"),
        [](const PageDescriptor &) -> QWidget * { return new BankPage; });
    pages.add(QStringLiteral("MobileBankPage"),
        [](const PageDescriptor &) -> QWidget * { return new MobileBankPage; });
}
