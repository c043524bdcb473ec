#pragma once

#include "parking/allcharge.h"
#include "parking/chargeprovider.h"
#include "ui/formpage.h"

#include <optional>

class DropdownTextFrom;
class TextFromPage;

// What the new-rate and rate-update forms share ("New Charge Page" both): Category, Type
// ("Hourly" or "daily") and Amount in one row, then "Save". Opening loads the vehicle categories;
// the spinner stands until this form's load has ended. A load that fails shows a line saying so,
// also when the holder still holds the categories an earlier visit loaded.
//
// "Save" validates (Amount must not be empty; a type must be chosen, "Select Type"; a picked
// category must name a loaded one, "Select Category"; the update's untouched Category sends the
// rate's own category id, not that of a same-named one), then sends once: a press while the
// request runs sends nothing, afterwards it sends again. The form keeps its entries; nothing
// reloads.
class ChargeFormPage : public FormPage {
    Q_OBJECT
public:
    ChargeFormPage(const std::optional<allcharge::AllCharge> &start, QWidget *parent = nullptr);

    static const QStringList &rateTypes();

    DropdownTextFrom *categoryField() const { return category_; }
    DropdownTextFrom *typeField() const { return type_; }
    TextFromPage *amountField() const { return amount_; }

    void validationchack();

protected:
    virtual void send(const QString &category, const QString &type, const QString &amount,
        crud::OutcomeCompletion done)
        = 0;
    ChargeProvider *holder() const { return holder_; }

private:
    void refresh();
    std::optional<QString> categoryId() const;

    ChargeProvider *holder_;
    bool loaded_ = false;
    std::optional<QString> ratetype_;
    QString amountText_;
    DropdownTextFrom *category_;
    DropdownTextFrom *type_;
    TextFromPage *amount_;
};

class NewChargePage : public ChargeFormPage {
    Q_OBJECT
public:
    explicit NewChargePage(QWidget *parent = nullptr);

protected:
    void send(const QString &category, const QString &type, const QString &amount,
        crud::OutcomeCompletion done) override;
};

// The form filled from the rate of a list row; "Save" sends it under the rate's id. A rate
// without a charge starts with an empty Amount.
class UpdateChargepage : public ChargeFormPage {
    Q_OBJECT
public:
    explicit UpdateChargepage(const allcharge::AllCharge &chargedata, QWidget *parent = nullptr);

    const allcharge::AllCharge &chargedata() const { return chargedata_; }

protected:
    void send(const QString &category, const QString &type, const QString &amount,
        crud::OutcomeCompletion done) override;

private:
    allcharge::AllCharge chargedata_;
};
