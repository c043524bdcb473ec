#pragma once

#include "accounts/transitionformpage.h"

// The mobile-money ledger entry that the list's edit button chose, changed (as
// UpdatebanktransitionPage).
class UpdateMobileBankTransitionpage : public TransitionFormPage {
    Q_OBJECT
public:
    // `id` is the entry's id (the list opens only entries that have one).
    UpdateMobileBankTransitionpage(qint64 id, const mobiletransition::AllMobiletransition &entry, QWidget *parent = nullptr)
        : TransitionFormPage(TransitionKind::mobileMoney(), Entry::of(id, entry), parent)
    {
    }
};
