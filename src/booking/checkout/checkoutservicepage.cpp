/*
 * Fills one table with the services of a booking. load() asks the shared holder for them, and
 * refresh(), run at the holder's notifications and after this page's own completion, picks one of
 * three stacked pages: spinner, table or failure line. The completion carries only whether the
 * load worked; the rows are read back from the holder under the booking's id. The flag loading_
 * marks this page's own request, beside the loads the holder itself reports.
 */
#include "booking/checkout/checkoutservicepage.h"

#include "booking/bookinginfoupdateprovider.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/spinner.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace checkout {

namespace {
// The values are column indexes, so their order must stay that of the captions given to
// setColumns().
enum Column { Date, Service, Charge, Paid };
}

const QString CheckoutServicePage::failureText = QStringLiteral("The services could not be loaded.");

CheckoutServicePage::CheckoutServicePage(qint64 bookingId, QWidget *parent)
    : QWidget(parent)
    , bookingId_(QString::number(bookingId))
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
    , stack_(new QStackedWidget)
    , tablePage_(new QWidget)
    , table_(new DataTable)
    , leftOut_(new LeftOutLine)
    , failure_(new LoadFailure(failureText))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 10, 5, 0);
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(new Spinner, 0, Qt::AlignCenter);
    // Added first, so the spinner is index 0, which refresh() and isLoading() rely on.
    stack_->addWidget(spinnerPage);
    table_->setColumns({QStringLiteral("Date"), QStringLiteral("Service"), QStringLiteral("Charge"),
                           QStringLiteral("Paid")},
        {});
    table_->setScrolling(Qt::Vertical);
    table_->horizontalHeader()->setFixedHeight(30);
    table_->tableModel()->setColumnAlignment(Charge, Qt::AlignCenter);
    table_->tableModel()->setColumnAlignment(Paid, Qt::AlignCenter);
    auto *tableLayout = new QVBoxLayout(tablePage_);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(leftOut_);
    tableLayout->addWidget(table_);
    stack_->addWidget(tablePage_);
    stack_->addWidget(failure_);
    layout->addWidget(stack_);
    connect(failure_, &LoadFailure::reloadClicked, this, &CheckoutServicePage::load);

    listen(holder_, this, [this] { refresh(); });
    load();
}

void CheckoutServicePage::load()
{
    // Set before the request, so that a refresh during the call already shows the spinner. Even if
    // the completion ran within the call, the closing refresh() would find the flag cleared.
    loading_ = true;
    holder_->getbookingroomservice(bookingId_, crud::guarded(this, [this](bool ok) {
        loading_ = false;
        leftOut_->countReply(ok);
        refresh();
    }));
    refresh();
}

bool CheckoutServicePage::isLoading() const
{
    return stack_->currentIndex() == 0;
}

bool CheckoutServicePage::isFailed() const
{
    return stack_->currentWidget() == failure_;
}

void CheckoutServicePage::refresh()
{
    if (loading_ || holder_->loading()) {
        stack_->setCurrentIndex(0);
        return;
    }
    // The holder holds only what this page's own load brought: nothing after it failed.
    const std::optional<QList<bookingroomservice::Bookingroomservice>> held
        = holder_->servicesFor(bookingId_);
    if (!held) {
        // Empties the table as well, so no rows of an earlier load remain behind the failure line.
        table_->setRowSource(0, [](int, int) { return QString(); });
        stack_->setCurrentWidget(failure_);
        return;
    }
    const QList<bookingroomservice::Bookingroomservice> services = *held;
    // The table asks for cells after this method has returned, so the function keeps its own copy
    // of the list; QList shares its data, which makes that copy cheap. A missing name, charge or
    // paid value gives an empty cell.
    table_->setRowSource(services.size(), [services](int row, int column) -> QString {
        const bookingroomservice::Bookingroomservice &s = services.at(row);
        switch (column) {
        case Date:
            return isodate::unpadded(s.date);
        case Service:
            return s.name.value_or(QString());
        case Charge:
            return s.charge.value_or(QString());
        case Paid:
            return s.paid.value_or(QString());
        }
        return QString();
    });
    stack_->setCurrentWidget(tablePage_);
}

} // namespace checkout
