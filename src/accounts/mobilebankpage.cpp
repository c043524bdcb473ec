/*
 * Sets up the shared bank list page for mobile banks. All that differs lies in one BankListKind:
 * the texts, the behaviour flags and the BankProvider methods that fetch, add, update and remove
 * entries.
 */
#include "accounts/mobilebankpage.h"

MobileBankPage::MobileBankPage(QWidget *parent)
    : BankListPage(kind(), parent)
{
}

const BankListKind &MobileBankPage::kind()
{
    // Built on the first call and kept until the program ends, so the reference given to the base
    // constructor does not dangle.
    static const BankListKind k {
        .title = QStringLiteral("Mobile Bank Type"),
        .fieldLabel = QStringLiteral("Moblle Bank"),
        .fieldHint = QStringLiteral("Mobile bank Name"),
        .dialogTitle = QStringLiteral("New Mobile Bank Type"),
        .dialogLabel = QStringLiteral("Mobile Bank"),
        .dialogHint = QStringLiteral("Mobile Bank Name"),
        .striped = false,
        .closeAfterReload = true,
        .reloadWhenDialogCloses = false,
        .rows = [](BankProvider *holder) { return nameRows(holder->mobileBanks()); },
        .fetch = &BankProvider::gelallmobilebank,
        .add = &BankProvider::addmobilebank,
        .update = &BankProvider::updatemobilebank,
        .remove = &BankProvider::deletemobilebank,
    };
    return k;
}
