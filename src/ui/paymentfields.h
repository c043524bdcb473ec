#pragma once

#include "ui/datepicker.h"
#include "ui/loadfailure.h"
#include "ui/textfrompage.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DropdownTextFrom;
class FormField;


// The inputs of the payment group, in the order the forms show them.
enum class PaymentInput {
    Method, // "Cash", "Bank" or "MFS"
    BankPaymentType, // "Debit/Credit Card" or "Cheque", with "Bank"
    Bank, // the bank, with "Bank"
    CardNumber, // with a card
    ChequeNumber, // with a cheque
    ChequeDate, // with a cheque
    MobileBank, // the mobile-money account, with "MFS"
    MobileNumber, // with "MFS"
    TransactionId, // with "MFS"
    Paid, // always
};

// A bank or mobile-money account as the drop-downs offer it: its name, and the id that a pick of
// its row stores. Made from the records the form's holder loaded (paymentChoices).
struct PaymentChoice {
    std::optional<qint64> id;
    std::optional<QString> name;
    bool operator==(const PaymentChoice &other) const = default;
};

// The choices of any list of records with an `id` and a `name` (Allbank, AllMobileBank), in order.
template <class Record> QList<PaymentChoice> paymentChoices(const QList<Record> &records)
{
    QList<PaymentChoice> choices;
    choices.reserve(records.size());
    for (const Record &r : records)
        choices.append(PaymentChoice {r.id, r.name});
    return choices;
}

// The ten values of the group, each a text or nothing. The ids are decimal texts.
struct PaymentValues {
    std::optional<QString> paymentMethod; // "payment_method"
    std::optional<QString> bankPaymentType; // "bank_payment_type"
    std::optional<QString> bank; // "bank": the bank's id
    std::optional<QString> cardNumber; // "card_number"
    std::optional<QString> chequeNumber; // "cheque_number"
    std::optional<QString> chequeDate; // "cheque_date"
    std::optional<QString> mfsPaymentType; // "mfs_payment_type": the account's id
    std::optional<QString> mobileNumber; // "mobile_number"
    std::optional<QString> transactionId; // "transaction_id"
    std::optional<QString> paid; // "paid"
    bool operator==(const PaymentValues &other) const = default;
};

// The payment group of the forms that take money: the payment method, the inputs each method
// needs, and the amount paid. It makes ordinary fields (DropdownTextFrom, TextFromPage) that the
// page places in its own Form, in the rows it wants; the group shows and hides them and keeps the
// ten values:
//
//     PaymentFields::Options o;
//     o.inputs = PaymentFields::standardInputs();   // or a form's own selection and texts
//     payment_ = new PaymentFields(o, this);
//     payment_->setBanks(paymentChoices(holder->banks()));
//     for (PaymentInput input : payment_->inputs())
//         addRow({payment_->field(input)});
//     ... on save: form()->save(); then payment_->values() go into the request.
//
// - The method drop-down shows "Cash" from the start (or nothing, for the forms that preselect
//   none) while the method value is still nothing; saving it untouched stores what it shows.
// - A method pick stores the method, clears the bank payment type (and so hides the card and
//   cheque inputs), shows and hides the inputs, and runs the form's hook (a form that loads its
//   bank lists only when asked).
// - A bank or account pick (unless the form looks up only on save) and the save store the id of
//   the account the drop-down names (the row picked, of two equal names the one picked); a choice
//   that names none keeps the id as it was.
// - A hidden input is neither validated nor saved (the Form skips it) and keeps its value and
//   its text: values stored under another method travel with the request. The caller sends a
//   value that is nothing as its request asks (null or "").
// - Nothing is validated unless the form gives an input a validator (a required "Paid").
// - When the form's bank lists could not be loaded (setAccountsUnavailable), "Cash" stays usable:
//   the Bank and mobile-money drop-downs that offer those lists say so in a line with "Reload"
//   under them, and do not validate, so no payment goes out by a bank or an account nobody could
//   pick.
class PaymentFields : public QObject {
    Q_OBJECT
public:
    // How one input looks on its form.
    struct Input {
        QString label {};
        QString hint {};
        KeyboardType keyboardType = KeyboardType::Text;
        QList<InputFormatter> inputFormatters {}; // text inputs only
        TextValidator validator {}; // text inputs only
    };

    struct Options {
        // The inputs the form shows, with their texts.
        QMap<PaymentInput, Input> inputs = standardInputs();
        // "Cash" preselected, or nothing.
        bool cashPreselected = true;
        // A method the form starts with as if picked ("Cash", "Bank" or "MFS": an update that
        // keeps the record's method), its inputs shown; it outranks cashPreselected.
        std::optional<QString> initialMethod;
        // The bank and account ids are looked up on a pick and on save, or on save only.
        bool lookupOnPick = true;
        // "Paid" stores its text on every edit too, not only when the form saves.
        bool paidOnChange = true;
        // When set, a tap on "Date Of Cheque" opens the date picker over this range; a picked
        // date is written as day-month-year without leading zeros ("5-3-2024"). The field then
        // takes no typing: what it shows is what is sent.
        std::optional<DatePicker::Options> chequeDatePicker;
        // Runs after a method pick has been stored, with the picked method.
        std::function<void(const QString &method)> onMethodPicked;
        // The bank is typed: Bank is a text input whose text is the "bank" value (a form that
        // sends a bank's name rather than one of the hotel's banks).
        bool bankTyped = false;
        // When not empty, the mobile-money drop-down offers these fixed names and the name picked
        // is itself the "mfs_payment_type" value (a form that sends the service's name rather
        // than one of the hotel's accounts); setMobileBanks then changes nothing.
        QStringList mobileBankNames {};
    };

    // The inputs of the room check-in form: all ten, "Cash" preselected, numeric keyboards for
    // the card, cheque and mobile numbers and "Paid". Other forms start from it.
    static QMap<PaymentInput, Input> standardInputs();
    // "Cash", "Bank", "MFS".
    static const QStringList &paymentMethods();
    // "Debit/Credit Card", "Cheque".
    static const QStringList &bankPaymentTypes();

    explicit PaymentFields(const Options &options, QObject *parent = nullptr);
    ~PaymentFields() override;

    // The form's inputs, in their order.
    QList<PaymentInput> inputs() const { return options_.inputs.keys(); }
    // The field of `input`, or null when the form has none. The page places it (a field that is
    // never placed is deleted with the group).
    FormField *field(PaymentInput input) const;
    DropdownTextFrom *dropdown(PaymentInput input) const;
    TextFromPage *textField(PaymentInput input) const;
    // Whether the input is shown now (by the method and the bank payment type).
    bool isShown(PaymentInput input) const;

    // The choices of the bank and mobile-money drop-downs, from the form's holder. A pick made
    // before stays shown.
    void setBanks(const QList<PaymentChoice> &banks);
    void setMobileBanks(const QList<PaymentChoice> &accounts);

    // The form's load of the bank lists failed (`line` says so; empty when they are loaded or
    // loading): the line and "Reload", which runs `reload`, show under the Bank and mobile-money
    // drop-downs that offer the lists (only while the method shows them), and those drop-downs
    // do not validate. Cash needs neither and stays usable.
    void setAccountsUnavailable(const QString &line, std::function<void()> reload = {});
    bool accountsUnavailable() const { return !accountsLine_.isEmpty(); }
    // The line with "Reload" under the drop-down of `input` (null for an input without one).
    LoadFailure *accountsFailure(PaymentInput input) const { return failures_.value(input); }

    const PaymentValues &values() const { return values_; }

Q_SIGNALS:
    // A value, or which inputs are shown, changed.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeFields();
    DropdownTextFrom *makeDropdown(PaymentInput input, const QStringList &items,
        std::optional<QString> selected, std::function<void(const std::optional<QString> &)> picked,
        std::function<void(const std::optional<QString> &)> saved);
    TextFromPage *makeText(PaymentInput input, std::optional<QString> PaymentValues::*value);
    // The names of `choices` as the items of the drop-down of `input`.
    void offer(PaymentInput input, const QList<PaymentChoice> &choices);
    void pickMethod(const QString &method);
    void setBankPaymentType(const std::optional<QString> &type);
    // Stores the id of the account the drop-down of `input` names, if it names one.
    void lookUp(PaymentInput input, std::optional<QString> PaymentValues::*value);
    void pickChequeDate();
    void applyVisibility();
    void showField(FormField *field, bool shown);

    Options options_;
    PaymentValues values_;
    QList<PaymentChoice> banks_;
    QList<PaymentChoice> mobileBanks_;
    QMap<PaymentInput, QPointer<FormField>> fields_;
    QString accountsLine_;
    std::function<void()> reloadAccounts_;
    // The line of each drop-down that offers a loaded list.
    QMap<PaymentInput, QPointer<LoadFailure>> failures_;
};
