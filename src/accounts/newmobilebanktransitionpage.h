#pragma once

#include "accounts/transitionformpage.h"

// A new entry of the mobile-money ledger: "New Mobile Transition", "Save".
class NewMobileBankTransitionpage : public TransitionFormPage {
    Q_OBJECT
public:
    explicit NewMobileBankTransitionpage(QWidget *parent = nullptr)
        : TransitionFormPage(TransitionKind::mobileMoney(), std::nullopt, parent)
    {
    }
};
