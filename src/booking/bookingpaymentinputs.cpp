/*
 * Builds the options for the payment inputs of a booking's tabs, pairing each input with its
 * label, hint and keyboard type. The caller's choice about cash is passed through unchanged.
 */
#include "booking/bookingpaymentinputs.h"

PaymentFields::Options bookingTabPaymentOptions(bool cashPreselected)
{
    const auto text = [](const char *label) {
        return PaymentFields::Input {QString::fromLatin1(label), QString(), KeyboardType::Text, {}, {}};
    };
    // The label is passed twice, as label and as hint: "Bank List" gives both, while text() above
    // leaves the hint empty.
    const auto choice = [](const char *label) {
        return PaymentFields::Input {
            QString::fromLatin1(label), QString::fromLatin1(label), KeyboardType::Text, {}, {}};
    };
    PaymentFields::Options o;
    // BankPaymentType and MobileBank share the label "Payment", so only the key tells them apart.
    o.inputs = {
        {PaymentInput::Method, choice("Payment Method")},
        {PaymentInput::BankPaymentType, choice("Payment")},
        {PaymentInput::Bank, choice("Bank List")},
        {PaymentInput::CardNumber, text("card Number")},
        {PaymentInput::ChequeNumber, text("Cheque Number")},
        {PaymentInput::ChequeDate, text("Date Of Cheque")},
        {PaymentInput::MobileBank, choice("Payment")},
        {PaymentInput::MobileNumber, text("Mobile Number")},
        {PaymentInput::TransactionId, text("TrxnID")},
        {PaymentInput::Paid, text("Paid")},
    };
    o.cashPreselected = cashPreselected;
    o.chequeDatePicker = DatePicker::Options {QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)};
    return o;
}
