#pragma once

#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingroominfo.h"
#include "ui/formpage.h"

class PaymentFields;

namespace bookingroomupdate {

// The update tab set's "New Payment": the payment group (nothing preselected) and "Paid", sent
// with "Submit" as one more payment of the booking. The form keeps its inputs after a send; the
// outcome shows on the tab set (or names the booking once it is gone), and after a success the
// holder reloads the booking, so "Payments" lists the new payment. While the bank lists load, a
// small spinner stands in place of the form; "Submit" is a spinner while a send of this booking
// runs.
class BookingNewPaymentPage : public FormPage {
    Q_OBJECT
public:
    explicit BookingNewPaymentPage(
        const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr);

    PaymentFields *payment() const { return payment_; }

    // "Submit": save the inputs and send the payment once.
    void validationchaeck();

private:
    void refresh();
    bool sending() const;

    bookingroominfo::BookingInfo record_;
    BookinginfoUpdateProvider *holder_;
    PaymentFields *payment_;
};

} // namespace bookingroomupdate
