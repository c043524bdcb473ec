#pragma once

#include "accounts/transitionformpage.h"

// A new entry of the bank ledger: "New Bank Transition", "Save".
class NewBankTransitionpage : public TransitionFormPage {
    Q_OBJECT
public:
    explicit NewBankTransitionpage(QWidget *parent = nullptr)
        : TransitionFormPage(TransitionKind::bank(), std::nullopt, parent)
    {
    }
};
