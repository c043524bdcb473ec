/*
 * Supplies the shared bank list page with the texts, the row source and the BankProvider
 * operations for banks; the behaviour itself lives in BankListPage.
 */
#include "accounts/bankpage.h"

BankPage::BankPage(QWidget *parent)
    : BankListPage(kind(), parent)
{
}

const BankListKind &BankPage::kind()
{
    // Built on the first call and reused after that. The constructor calls kind() before the base
    // class exists, which works because the function is static and touches no member of the page.
    static const BankListKind k {
        .title = QStringLiteral("Bank Type"),
        .fieldLabel = QStringLiteral("Bank Name"),
        .fieldHint = QStringLiteral("bank Name"),
        .dialogTitle = QStringLiteral("New Bank Type"),
        .dialogLabel = QStringLiteral("Bank Name"),
        .dialogHint = QStringLiteral("bank Name"),
        .striped = true,
        .closeAfterReload = false,
        .reloadWhenDialogCloses = true,
        .rows = [](BankProvider *holder) { return nameRows(holder->banks()); },
        .fetch = &BankProvider::getallbank,
        .add = &BankProvider::newbankadd,
        .update = &BankProvider::updatebank,
        .remove = &BankProvider::deletebank,
    };
    return k;
}
