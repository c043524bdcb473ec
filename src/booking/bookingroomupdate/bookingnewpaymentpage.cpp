#include "booking/bookingroomupdate/bookingnewpaymentpage.h"

#include "booking/bookingpaymentinputs.h"
#include "booking/bookingtabset.h"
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
    // Lists that could not be loaded stop Bank and MFS only: a guest paying cash is recorded.
    payment_->setAccountsUnavailable(
        holder_->paymentListsMissing() ? PaymentLists::failureText() : QString(),
        [holder = holder_] { holder->getallbanktype(); });
    setSaving(sending());
}

bool BookingNewPaymentPage::sending() const
{
    return record_.booking.id && holder_->busyFor(*record_.booking.id);
}

void BookingNewPaymentPage::validationchaeck()
{
    if (isSaving() || sending() || !showsForm() || !record_.booking.id || !form()->validate())
        return;
    form()->save();
    // The outcome shows on the tab set and the reload of the payments after a success is the
    // holder's: both happen also after a switch of tab.
    holder_->newpayment(*record_.booking.id, record_.booking.invoice,
        BookingTabSet::outcomeOwner(this), payment_->values());
    setSaving(sending());
}

} // namespace bookingroomupdate
