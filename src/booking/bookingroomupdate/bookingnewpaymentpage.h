#pragma once

#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingroominfo.h"
#include "ui/formpage.h"

class PaymentFields;

namespace bookingroomupdate {

// The update tab set's "New Payment": the payment group (nothing preselected) and "Paid", sent
// with "Submit" as one more payment of the booking. The form keeps its inputs after a send; the
// outcome shows in the holder's notification. While the bank lists load, a small spinner stands
// in place of the form.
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

    bookingroominfo::BookingInfo record_;
    BookinginfoUpdateProvider *holder_;
    PaymentFields *payment_;
};

} // namespace bookingroomupdate
