#pragma once

#include "accounts/transitionformpage.h"

// The bank ledger entry that the list's edit button chose, changed: its fields start from the
// entry, "Update" sends them to the entry's id. No back arrow.
class UpdatebanktransitionPage : public TransitionFormPage {
    Q_OBJECT
public:
    // `id` is the entry's id (the list opens only entries that have one).
    UpdatebanktransitionPage(qint64 id, const banktransition::Allbanktransition &entry, QWidget *parent = nullptr)
        : TransitionFormPage(TransitionKind::bank(), Entry::of(id, entry), parent)
    {
    }
};
