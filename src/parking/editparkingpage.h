#pragma once

#include "parking/allparking.h"
#include "parking/parkingprovider.h"
#include "ui/formpage.h"

class DropdownTextFrom;
class ParkingChoices;
class PaymentFields;
class TextFromPage;

// "Update Parking": the parking of one list row, with what is recorded when the vehicle leaves.
// One column: the bar "new Charge", Room, Category, Type (preselected from the row), Vehicle,
// Registration Number, In Time (shown, never sent), out Time (filled only by the time picker:
// "2:30 PM"), Charge, Payment Method with its bank or mobile-money account, Remark, Paid, Status
// type, "Save".
//
// Opening loads the parking's own record and then the look-up chain; the spinner stands until
// that has ended. The status comes from that record ("In" for "1", else "Out"): when the record
// of this parking did not load, or no look-up record ever did, a line says so instead of the form.
//
// The payment method starts as the row's method when it is "Cash", "Bank" or "MFS" (else "Cash"),
// with its account drop-down shown and empty, since the row names no account: such an untouched
// account must be chosen before saving ("Select Bank", "Select MFS"). A "Bank" the user picks
// preselects the first bank; an "MFS" the user picks preselects nothing and may travel without an
// account. Accounts chosen under another method keep their values and travel.
//
// The form scrolls inside a box with a 1-pixel teal (#008080) border 5 in from the edges of the
// body (all that stands under the title bar).
class EditParkingPage : public FormPage {
    Q_OBJECT
public:
    explicit EditParkingPage(const allparking::Allparking &row, QWidget *parent = nullptr);

    const allparking::Allparking &row() const { return row_; }
    ParkingChoices *choices() const { return choices_; }
    PaymentFields *payment() const { return payment_; }
    TextFromPage *textField(const QString &name) const;
    DropdownTextFrom *statusField() const { return status_; }

    void validationchack();

    // The box around the form, in the page's coordinates: its border is the outermost line of it.
    QRect formBox() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void chainEnded();
    // Bank and MFS say whether the bank lists could be loaded (with "Reload").
    void showAccounts();
    static QString methodOf(const allparking::Allparking &row);

    allparking::Allparking row_;
    QString id_;
    ParkingProvider *holder_;
    bool loaded_ = false;
    bool methodPicked_ = false;
    ParkingUpdateTexts texts_;
    ParkingChoices *choices_;
    PaymentFields *payment_;
    DropdownTextFrom *status_;
    QList<TextFromPage *> textFields_;
    QWidget *body_; // FormPage's body under the title bar: the form, or the spinner in its place
    bool boxShown_ = false;
};
