#pragma once

#include "accounts/transitionlistpage.h"

// The bank ledger's list: "All Bank Transition", a spinner while it loads.
class AllbankTransitionPage : public TransitionListPage {
    Q_OBJECT
public:
    explicit AllbankTransitionPage(QWidget *parent = nullptr)
        : TransitionListPage(TransitionKind::bank(), parent)
    {
    }
};
