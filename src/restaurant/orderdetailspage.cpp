/*
 * Shows one stored order: invoice and date on top, its lines in a table, the amounts below. The
 * constructor builds empty widgets, subscribes to the shared OrdersProvider and asks for the order
 * by id_; refresh() then fills the widgets from what the holder keeps for that id. While waiting_
 * is set the spinner stays up; afterwards, missing details turn into a message. Values are placed
 * by position, so the column and label orders set in the constructor must match those in
 * refresh().
 */
#include "restaurant/orderdetailspage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "restaurant/allorderpage.h"
#include "restaurant/ordersprovider.h"
#include "ui/datatable.h"
#include "ui/icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The type parameter gives callers a FigureLabel or ElidedLabel back without a cast.
template<typename Label = QLabel>
Label *whiteLabel(const QString &text, const QString &style = QString())
{
    auto *label = new Label(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white; ") + style);
    return label;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: white;"));
    return line;
}

} // namespace

OrderDetailsPage::OrderDetailsPage(qint64 id, QWidget *parent)
    : FormPage({.title = QStringLiteral("Order details")}, parent)
    , id_(id)
    , holder_(Registry::instance().get<OrdersProvider>())
{
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 10, 0, 10);
    headerLayout->setSpacing(10);
    auto *icon = new QLabel;
    icon->setPixmap(Icons::icon(Icons::Glyph::Inventory, Qt::white, 22).pixmap(22, 22));
    headerLayout->addWidget(icon);
    // The invoice and the date are figures: shown whole, wrapped where their place is too narrow.
    invoice_ = whiteLabel<FigureLabel>(
        QString(), QStringLiteral("font-size: 16px; font-weight: bold;"));
    headerLayout->addWidget(invoice_);
    headerLayout->addStretch(1);
    date_ = whiteLabel<FigureLabel>(QString(), QStringLiteral("font-weight: bold;"));
    headerLayout->addWidget(date_);

    lines_ = new DataTable;
    lines_->setColumns({QStringLiteral("Iteam"), QStringLiteral("Qty"), QStringLiteral("Rate"),
                           QStringLiteral("Total")},
        {});
    lines_->setShowsAllRows(true);

    auto *heading = whiteLabel(
        QStringLiteral("Total Amount"), QStringLiteral("font-size: 22px; font-weight: bold;"));
    heading->setContentsMargins(0, 20, 0, 10);

    amountBox_ = new QWidget;
    auto *boxLayout = new QVBoxLayout(amountBox_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(6);
    boxLayout->addWidget(divider());
    // The order of these names is the index order of amounts_, and refresh() writes by that index:
    // "Vat:" is 1, "method:" is 4. A name added here needs a value at the same place there, or
    // values.at(i) runs past the end.
    for (const char *name : {"Subtotal:", "Vat:", "Discount:", "Total:", "method:", "Paid:"}) {
        auto *row = new QHBoxLayout;
        row->addWidget(whiteLabel(QString::fromLatin1(name)));
        row->addStretch(1);
        // The amounts are figures; the method is a name, which may end in an ellipsis.
        ElidedLabel *value = whiteLabel<ElidedLabel>(QString());
        if (qstrcmp(name, "method:") != 0)
            value->setKind(ElidedLabel::Kind::Figure);
        amounts_.append(value);
        row->addWidget(value);
        boxLayout->addLayout(row);
        boxLayout->addWidget(divider());
    }
    auto *boxRow = new QWidget;
    auto *boxRowLayout = new QHBoxLayout(boxRow);
    boxRowLayout->setContentsMargins(0, 0, 0, 0);
    boxRowLayout->addWidget(amountBox_);
    boxRowLayout->addStretch(1);

    addWidget(header);
    addWidget(divider());
    addWidget(lines_);
    addWidget(heading);
    addWidget(boxRow);

    listen(holder_, this, [this] { refresh(); });
    // The outcome is not looked at: refresh() judges by whether the holder has details for id_.
    // waiting_ has to be cleared first, or refresh() would stop at its loading test.
    holder_->getorderdetails(id_, crud::guarded(this, [this](crud::Outcome) {
        waiting_ = false;
        refresh();
    }));
    refresh();
}

void OrderDetailsPage::refresh()
{
    // Its own request only: another page's load says nothing about this order.
    setLoading(waiting_);
    // Stops before the details are looked up, so the failure message cannot appear while the
    // request is still running.
    if (isLoading())
        return;
    // Only what this page's own load brought, never a copy an earlier visit loaded.
    const orderdetails::OrderDetails *details = holder_->orderdetailsFor(id_);
    if (!details) {
        setUnavailable(QStringLiteral("This order could not be loaded."));
        return;
    }
    // Takes back the message that an earlier refresh may have set.
    setUnavailable(QString());
    const orderdetails::Order &order = details->order;
    invoice_->setText(QStringLiteral("Invoice: "), textOrNull(order.invoice));
    date_->setText(AllOrderPage::dateText(order.date));

    // The row source outlives this call, so it captures its own list instead of the pointer the
    // holder handed out.
    const QList<orderdetails::Detail> lines = details->details;
    lines_->setRowSource(int(lines.size()), [lines](int row, int column) {
        if (row >= lines.size())
            return QString();
        const orderdetails::Detail &line = lines.at(row);
        // Quantity comes second here and the price third, the other way round from the cart of the
        // New Order page.
        switch (column) {
        case 0:
            return textOrNull(line.name);
        case 1:
            return allorders::amountText(line.quantity);
        case 2:
            return allorders::amountText(line.price);
        case 3:
            return allorders::amountText(line.total);
        }
        return QString();
    });

    // Six values for the six labels. A null discount reads "0.00"; the other amounts are left to
    // amountText().
    const QStringList values {allorders::amountText(order.subtotal),
        allorders::amountText(order.vat),
        order.discount.is_null() ? QStringLiteral("0.00") : allorders::amountText(order.discount),
        allorders::amountText(order.total), textOrNull(order.method),
        allorders::amountText(order.paid)};
    for (int i = 0; i < amounts_.size(); ++i)
        amounts_[i]->setText(values.at(i));
}

void OrderDetailsPage::resizeEvent(QResizeEvent *event)
{
    FormPage::resizeEvent(event);
    // Measured from the window, not from this page: a window 801 wide gives a box of 400, as the
    // integer division drops the remainder.
    amountBox_->setFixedWidth(window()->width() / 2);
}
