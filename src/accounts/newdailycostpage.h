#pragma once

#include "ui/formpage.h"

#include <optional>

class DailyCostProvider;
class PaymentFields;
class TextController;
class TextFromPage;

// A new cost of one department ("Daily Cost"): "Date" (picked only) and "Cause", the payment
// method ("Cash" first) with "Bank List" under "Bank" and "Payments" under "MFS", "Amount", and
// "Save". The menu's code ("1" to "4") travels unchanged as the cost's "type".
//
// - Opening loads the banks, then the mobile-money accounts; the spinner stands in place of the
//   whole form until both have ended (or the bank load failed). When this visit's loads failed,
//   a line says so with "Reload" instead of the form, also when the holder still holds the lists
//   an earlier visit loaded.
// - An empty Date, Cause or Amount is marked "Enter Date", "Enter Cause", "Enter Amount" and
//   nothing is sent. The account choices are never required: an id never chosen travels as "".
// - Ids chosen under another method are kept and sent with any method.
// - "Save" turns into a spinner until the reply has been handled; the form keeps its entries.
class NewDailyCostPage : public FormPage {
    Q_OBJECT
public:
    explicit NewDailyCostPage(const QString &type, QWidget *parent = nullptr);

    const QString &type() const { return type_; }
    TextFromPage *dateField() const { return dateField_; }
    TextFromPage *causeField() const { return causeField_; }
    TextFromPage *amountField() const { return amountField_; }
    PaymentFields *payment() const { return payment_; }

    void validationchack();

private:
    void pickDate();
    void refresh();
    // Loads the bank lists (again, from "Reload"); Bank and MFS say so when they fail.
    void loadAccounts();

    QString type_;
    DailyCostProvider *holder_;
    bool loaded_ = false; // this page's own loads have ended
    TextController *dateController_;
    std::optional<QString> date_;
    std::optional<QString> cause_;
    std::optional<QString> amount_;
    TextFromPage *dateField_;
    TextFromPage *causeField_;
    TextFromPage *amountField_;
    PaymentFields *payment_;
};
