#pragma once

#include "accounts/banklistpage.h"

// The hotel's banks: "Bank Type", the field "Bank Name" and "Submit", the striped table of banks.
// A rename starts the reload and closes its dialog at once, and every close of the dialog reloads
// the list once more.
class BankPage : public BankListPage {
    Q_OBJECT
public:
    explicit BankPage(QWidget *parent = nullptr);

    void validationcheck() { submit(); }
    void refrshdata(crud::OutcomeCompletion done = {}) { reloadList(std::move(done)); }
    // The edit dialog of one bank, not shown yet.
    FormDialog *editbanktype(const QString &name, qint64 id) { return buildEditDialog(name, id); }

    static const BankListKind &kind();
};
