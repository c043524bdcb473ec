/*
 * Fills the shared page table with one factory per page name. Nothing is built here: a factory
 * makes its page when it is called with a descriptor. Most pages need nothing from that
 * descriptor; the two update pages take the ledger entry to edit from its record, and the two
 * daily cost pages take their department code from its argument.
 */
#include "accounts/accounts.h"

#include "accounts/allbanktransitionpage.h"
#include "accounts/alldailycostpage.h"
#include "accounts/allmobilebanktransitionpage.h"
#include "accounts/bankpage.h"
#include "accounts/hotelbankinfopage.h"
#include "accounts/mobilebankpage.h"
#include "accounts/newbanktransitionpage.h"
#include "accounts/newdailycostpage.h"
#include "accounts/newmobilebanktransitionpage.h"
#include "accounts/updatebanktransitionpage.h"
#include "accounts/updatemobilebanktransitionpage.h"
#include "ui/pagetable.h"

namespace {

// An update page of a ledger entry: only with a copy of an entry that has an id.
template <class Page, class Entry> PageTable::Factory updatePage()
{
    return [](const PageDescriptor &page) -> QWidget * {
        const std::optional<Entry> entry = page.record<Entry>();
        // The entry is tested before its id, as reading the id of an absent entry would be
        // undefined. Both must be there because the page takes the id as a plain value beside the
        // copy.
        if (!entry || !entry->id)
            return unusablePage(page);
        return new Page(*entry->id, *entry);
    };
}

template <class Page> PageTable::Factory plainPage()
{
    // The page is made without a parent, so the caller of the factory has to take ownership of it.
    return [](const PageDescriptor &) -> QWidget * { return new Page; };
}

} // namespace

void initAccounts()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("BankPage"), plainPage<BankPage>());
    pages.add(QStringLiteral("MobileBankPage"), plainPage<MobileBankPage>());

    pages.add(QStringLiteral("AllbankTransitionPage"), plainPage<AllbankTransitionPage>());
    pages.add(QStringLiteral("NewBankTransitionpage"), plainPage<NewBankTransitionpage>());
    pages.add(QStringLiteral("UpdatebanktransitionPage"),
        updatePage<UpdatebanktransitionPage, banktransition::Allbanktransition>());
    pages.add(
        QStringLiteral("AllmobilebankTransitionPage"), plainPage<AllmobilebankTransitionPage>());
    pages.add(
        QStringLiteral("NewMobileBankTransitionpage"), plainPage<NewMobileBankTransitionpage>());
    pages.add(QStringLiteral("UpdateMobileBankTransitionpage"),
        updatePage<UpdateMobileBankTransitionpage, mobiletransition::AllMobiletransition>());

    pages.add(QStringLiteral("HotelBankInfoPage"), plainPage<HotelBankInfoPage>());

    // The menu's argument is the department's code, handed on unchanged.
    pages.add(QStringLiteral("AlldailycostPage"), [](const PageDescriptor &page) -> QWidget * {
        // With "2" as the argument, the page both loads and shows the costs held for "2".
        return new AlldailycostPage(page.argument.toString());
    });
    pages.add(QStringLiteral("NewDailyCostPage"), [](const PageDescriptor &page) -> QWidget * {
        return new NewDailyCostPage(page.argument.toString());
    });
}
