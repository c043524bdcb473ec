#pragma once

#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingroominfo.h"
#include "ui/formpage.h"

class LoadFailure;
class PaymentFields;
class TextFromPage;

namespace checkout {

// The check-out tab set's "Checkout": the payment group ("Cash" preselected), the booking's
// "Total Bill", "Total Paid" and "Due" (for reading: what is typed there is neither kept nor
// sent), the required "Paid" and "Submit", which sends the last payment with "checkout": "yes".
// "CheckOut Success" reloads the figures; a refusal says "Checkout Not Success" (both through
// the holder, so they hold also when the tab was left before the reply, and name the booking when
// its tab set was left). The figures are always the opened booking's, as this page's own load (or
// the reload after a check-out) brought them: when that load fails, "The amounts due could not be
// loaded." and "Reload" (LoadFailure) stand in their place, never empty figures. "Submit" stays:
// the check-out sends the payment, not the figures. It is a spinner while a send of this booking
// runs. After a check-out whose outcome is not known the figures read "Checking…", greyed, and
// "Submit" stays a spinner until the due checked since answers: nobody pays twice for want of
// figures.
class BookingCheckOutPage : public FormPage {
    Q_OBJECT
public:
    BookingCheckOutPage(
        qint64 bookingId, const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr);

    PaymentFields *payment() const { return payment_; }
    LoadFailure *dueFailure() const { return dueFailure_; }

    static const QString dueFailureText;

    // Loads the due; the spinner shows until it has arrived.
    void loadingdata();
    // "Submit": validate, save, check out once.
    void validationchaeck();

private:
    void refresh();

    qint64 bookingId_;
    bookingroominfo::BookingInfo record_;
    BookinginfoUpdateProvider *holder_;
    PaymentFields *payment_;
    bool loading_ = false;
    TextFromPage *totalBill_;
    TextFromPage *totalPaid_;
    TextFromPage *due_;
    LoadFailure *dueFailure_;
};

} // namespace checkout
