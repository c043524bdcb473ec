#include "booking/checkout/bookingcheckoutpage.h"

#include "booking/bookingpaymentinputs.h"
#include "booking/bookingtabset.h"
#include "core/registry.h"
#include "ui/checkingmark.h"
#include "ui/crud.h"
#include "ui/form.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/textfrompage.h"

namespace {

TextFromPage *checkoutFigureField(const QString &label)
{
    TextFromPage::Options o;
    o.name = label;
    // Filled from the booking's load and never sent: it takes no input and is no Tab stop, so a
    // payment typed one Tab too early never lands in it (the check-in's figures are alike).
    o.enabled = false;
    return new TextFromPage(o);
}

QString figureText(const std::optional<qint64> &figure)
{
    return figure ? QString::number(*figure) : QString();
}

} // namespace

namespace checkout {

const QString BookingCheckOutPage::dueFailureText
    = QStringLiteral("The amounts due could not be loaded.");

BookingCheckOutPage::BookingCheckOutPage(
    qint64 bookingId, const bookingroominfo::BookingInfo &record, QWidget *parent)
    : FormPage({.buttonText = QStringLiteral("Submit")}, parent)
    , bookingId_(bookingId)
    , record_(record)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
    , payment_(new PaymentFields(bookingTabPaymentOptions(true), this))
    , totalBill_(checkoutFigureField(QStringLiteral("Total Bill")))
    , totalPaid_(checkoutFigureField(QStringLiteral("Total Paid")))
    , due_(checkoutFigureField(QStringLiteral("Due")))
    , dueFailure_(new LoadFailure(dueFailureText))
{
    titleBar()->hide();
    for (PaymentInput input : payment_->inputs()) {
        if (input != PaymentInput::Paid)
            addRow({payment_->field(input)});
    }
    addRow({totalBill_});
    addRow({totalPaid_});
    addRow({due_});
    addWidget(dueFailure_);
    connect(dueFailure_, &LoadFailure::reloadClicked, this, &BookingCheckOutPage::loadingdata);
    TextFromPage *paid = payment_->textField(PaymentInput::Paid);
    TextFromPage::Options o = paid->options();
    o.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Your Paid");
        return std::nullopt;
    };
    paid->setOptions(o);
    addRow({paid});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &BookingCheckOutPage::validationchaeck);
    listen(holder_, this, [this] { refresh(); });
    loadingdata();
}

void BookingCheckOutPage::loadingdata()
{
    loading_ = true;
    refresh();
    holder_->getcheckoutdue(bookingId_, crud::guarded(this, [this](bool) {
        loading_ = false;
        refresh();
    }));
}

void BookingCheckOutPage::refresh()
{
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    // The held figures at every rebuild, so what was typed over them goes. The holder holds only
    // what the newest load brought: nothing once it failed, and the line says so in their place.
    const std::optional<checkoutdue::Checkoutdue> due = holder_->dueFor(bookingId_);
    // After a check-out whose outcome is not known the figures from before it are not current:
    // until the service says what it holds they read "Checking…", greyed, and Submit waits.
    const bool checking = holder_->dueCheckingFor(bookingId_);
    const auto shown = [&](const std::optional<qint64> &figure) {
        return checking ? crud::checkingText() : figureText(figure);
    };
    totalBill_->setText(shown(due ? due->totalBill : std::nullopt));
    totalPaid_->setText(shown(due ? due->totalPaid : std::nullopt));
    due_->setText(shown(due ? due->due : std::nullopt));
    for (TextFromPage *figure : {totalBill_, totalPaid_, due_}) {
        figure->setVisible(due.has_value() || checking);
        checkingmark::grey(figure, checking);
    }
    dueFailure_->setVisible(!due && !checking);
    setLoading(loading_);
    // Lists that could not be loaded stop Bank and MFS only: a guest paying cash is recorded.
    payment_->setAccountsUnavailable(
        holder_->paymentListsMissing() ? PaymentLists::failureText() : QString(),
        [holder = holder_] { holder->getallbanktype(); });
    setSaving(holder_->busyFor(bookingId_));
}

void BookingCheckOutPage::validationchaeck()
{
    if (isSaving() || holder_->busyFor(bookingId_) || !showsForm() || !form()->validate())
        return;
    form()->save();
    // The outcome and the reload of the due are the holder's: they happen also after a switch of
    // tab, and name the booking once its tab set is gone.
    holder_->checkout(bookingId_, record_.booking.invoice, BookingTabSet::outcomeOwner(this),
        payment_->values());
    setSaving(holder_->busyFor(bookingId_));
}

} // namespace checkout
