/*
 * Supplies the two constant sets of texts and switches that turn the shared ledger pages into a
 * bank or a mobile-money ledger, each built on its accessor's first call and then handed out by
 * reference.
 */
#include "accounts/transitionkind.h"

const TransitionKind &TransitionKind::bank()
{
    // A function-local static is initialised once and lives until the program exits, so callers
    // may keep the reference. The designated initialisers have to stay in the struct's field
    // order, or this does not compile.
    static const TransitionKind k {
        .mobile = false,
        .listTitle = QStringLiteral("All Bank Transition"),
        .formTitle = QStringLiteral("New Bank Transition"),
        .updatePage = QStringLiteral("UpdatebanktransitionPage"),
        .accountLabel = QStringLiteral("Bank"),
        .newAccountHint = QStringLiteral("Bank List"),
        .updateAccountHint = QStringLiteral("bank List"),
        .emptyNameAsEmptyText = true,
        .updateTypeLabel = QStringLiteral("type"),
        .types = {QStringLiteral("Deposite"), QStringLiteral("Withdraw")},
    };
    return k;
}

const TransitionKind &TransitionKind::mobileMoney()
{
    static const TransitionKind k {
        .mobile = true,
        .listTitle = QStringLiteral("All Mobile Bank Transition"),
        .formTitle = QStringLiteral("New Mobile Transition"),
        .updatePage = QStringLiteral("UpdateMobileBankTransitionpage"),
        .accountLabel = QStringLiteral("Mobile Bank"),
        .newAccountHint = QStringLiteral("Mobile Bank"),
        .updateAccountHint = QStringLiteral("Mobile Bank"),
        .emptyNameAsEmptyText = false,
        .updateTypeLabel = QStringLiteral("Type"),
        .types = {QStringLiteral("Cash In"), QStringLiteral("Cash Out")},
    };
    return k;
}
