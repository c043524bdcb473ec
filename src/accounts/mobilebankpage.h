#pragma once

#include "accounts/banklistpage.h"

// The hotel's mobile-money services: the twin of BankPage with the mobile-bank list, unstriped
// rows, and an edit dialog that closes only once the reload after a rename has completed (and
// reloads nothing when it closes).
class MobileBankPage : public BankListPage {
    Q_OBJECT
public:
    explicit MobileBankPage(QWidget *parent = nullptr);

    void validationcheck() { submit(); }
    void refreshdata(crud::OutcomeCompletion done = {}) { reloadList(std::move(done)); }
    // The edit dialog of one mobile-money service, not shown yet.
    FormDialog *editmobilebanktype(const QString &name, qint64 id)
    {
        return buildEditDialog(name, id);
    }

    static const BankListKind &kind();
};
