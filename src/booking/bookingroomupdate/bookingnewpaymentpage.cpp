#include "booking/bookingroomupdate/bookingnewpaymentpage.h"

#include "booking/bookingpaymentinputs.h"
#include "core/registry.h"
#include "ui/form.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

namespace bookingroomupdate {

BookingNewPaymentPage::BookingNewPaymentPage(
    const bookingroominfo::BookingInfo &record, QWidget *parent)
    : FormPage({.buttonText = QStringLiteral("Submit")}, parent)
    , record_(record)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
    , payment_(new PaymentFields(bookingTabPaymentOptions(false), this))
{
    titleBar()->hide();
    loadingSpinner()->setDiameter(20);
    for (PaymentInput input : payment_->inputs())
        addRow({payment_->field(input)});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &BookingNewPaymentPage::validationchaeck);
    listen(holder_, this, [this] { refresh(); });
    refresh();
}

void BookingNewPaymentPage::refresh()
{
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    setLoading(holder_->loading());
    setSaving(holder_->sending());
}

void BookingNewPaymentPage::validationchaeck()
{
    if (isSaving() || holder_->sending() || !record_.booking.id || !form()->validate())
        return;
    form()->save();
    holder_->newpayment(*record_.booking.id, record_.booking.invoice, this, payment_->values());
    setSaving(holder_->sending());
}

} // namespace bookingroomupdate
