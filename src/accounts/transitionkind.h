#pragma once

#include <QString>
#include <QStringList>

// What tells the bank ledger's pages from the mobile-money ledger's: their texts, which of
// BanktransitionProvider's lists and operations they use, and the list page's spinner.
struct TransitionKind {
    bool mobile = false;
    QString listTitle; // "All Bank Transition"
    QString formTitle; // the new and the update page: "New Bank Transition"
    QString updatePage; // the page an edit button opens
    QString accountLabel; // "Bank"
    QString newAccountHint; // "Bank List"
    QString updateAccountHint; // "bank List"
    // The update page's account drop-down starts at the entry's name; without one, at "" (the
    // bank page) or at nothing (the mobile page).
    bool emptyNameAsEmptyText = true;
    QString updateTypeLabel; // "type"
    QStringList types; // "Deposite", "Withdraw"

    static const TransitionKind &bank();
    static const TransitionKind &mobileMoney();
};
