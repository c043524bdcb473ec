#pragma once

#include "accounts/transitionlistpage.h"

// The mobile-money ledger's list: "All Mobile Bank Transition", the entries of the last visit
// shown at once and redrawn when the new reply comes.
class AllmobilebankTransitionPage : public TransitionListPage {
    Q_OBJECT
public:
    explicit AllmobilebankTransitionPage(QWidget *parent = nullptr)
        : TransitionListPage(TransitionKind::mobileMoney(), parent)
    {
    }
};
