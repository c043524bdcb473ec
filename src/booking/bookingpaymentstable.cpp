/*
 * Shows one booking's payments in a five-column table, read from the provider shared through the
 * registry. The constructor sets up the table, listens to the provider and fills the table once;
 * each later notification runs refresh(), which replaces the row source. Cell texts are worked out
 * from the payment's JSON when the table asks for them.
 */
#include "booking/bookingpaymentstable.h"

#include "booking/bookinginfoupdateprovider.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/datatable.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// The values serve as column indexes, so their order must match the labels given to setColumns().
enum Column { Date, Method, Bank, Number, Amount };

// The text of `key` of a payment: a text as it is, null or absent as "", another value in its
// text form.
QString cell(const Json &payment, const char *key)
{
    const auto it = payment.find(key);
    if (it == payment.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Reached by a cash payment's integer "paid", for example.
    return textForm(*it);
}

QString methodOf(BookinginfoUpdateProvider::PaymentGroup group)
{
    switch (group) {
    case BookinginfoUpdateProvider::PaymentGroup::Bank:
        return QStringLiteral("Bank");
    case BookinginfoUpdateProvider::PaymentGroup::Cash:
        return QStringLiteral("Cash");
    case BookinginfoUpdateProvider::PaymentGroup::Mobile:
        return QStringLiteral("MFS");
    }
    return QString();
}

} // namespace

BookingPaymentsTable::BookingPaymentsTable(qint64 bookingId, Look look, QWidget *parent)
    : QWidget(parent)
    , bookingId_(bookingId)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
    , table_(new DataTable)
{
    auto *layout = new QVBoxLayout(this);
    // Left, top, right, bottom: 5, 10, 5, 0 for Update and 0, 10, 0, 0 for CheckOut.
    layout->setContentsMargins(look == Look::Update ? 5 : 0, 10, look == Look::Update ? 5 : 0, 0);
    table_->setColumns({QStringLiteral("Date"), QStringLiteral("Method"), QStringLiteral("Bank"),
                           QStringLiteral("Number"), QStringLiteral("Amount")},
        {});
    table_->setScrolling(Qt::Vertical);
    for (int column : {Bank, Number, Amount})
        table_->tableModel()->setColumnAlignment(column, Qt::AlignCenter);
    if (look == Look::Update) {
        table_->setStriped(true);
        table_->horizontalHeader()->setFixedHeight(30);
    } else {
        table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
    layout->addWidget(table_);
    listen(holder_, this, [this] { refresh(); });
    // A record may already be held when the tab is built, so the first fill does not wait for a
    // notification.
    refresh();
}

void BookingPaymentsTable::refresh()
{
    const QList<BookinginfoUpdateProvider::RawPayment> payments = holder_->paymentsFor(bookingId_);
    // The lambda keeps its own copy of the list, so the row count and the rows come from the same
    // snapshot even after the provider drops its record. With no record held, the list is empty
    // and the table has no rows.
    table_->setRowSource(payments.size(), [payments](int row, int column) -> QString {
        const BookinginfoUpdateProvider::RawPayment &p = payments.at(row);
        switch (column) {
        case Date:
            return cell(p.object, "date");
        case Method:
            return methodOf(p.group);
        case Bank:
            return cell(p.object, "bank");
        case Number:
            return cell(p.object, "mobile_number");
        case Amount:
            // A cash payment's amount is its "paid"; the others carry "amount".
            return cell(p.object,
                p.group == BookinginfoUpdateProvider::PaymentGroup::Cash ? "paid" : "amount");
        }
        return QString();
    });
}
