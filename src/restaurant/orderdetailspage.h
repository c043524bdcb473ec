#pragma once

#include "ui/elidedlabel.h"
#include "ui/formpage.h"

#include <QList>

class DataTable;
class OrdersProvider;
class QLabel;

// "Order details": one order with its lines and its amounts, loaded by id when the page opens
// (OrdersProvider::getorderdetails). The spinner stands until that load ends. The page shows only
// the order of its own id: when the load fails it says so instead of showing an order opened
// before. Absent texts and amounts show as "null", an absent discount as "0.00".
class OrderDetailsPage : public FormPage {
    Q_OBJECT
public:
    explicit OrderDetailsPage(qint64 id, QWidget *parent = nullptr);

    qint64 orderId() const { return id_; }
    QLabel *invoiceLabel() const { return invoice_; }
    QLabel *dateLabel() const { return date_; }
    DataTable *linesTable() const { return lines_; }
    // The six amounts' value labels: subtotal, VAT, discount, total, method, paid (figures but
    // the method, a name).
    const QList<ElidedLabel *> &amountLabels() const { return amounts_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    qint64 id_;
    OrdersProvider *holder_;
    bool waiting_ = true;
    FigureLabel *invoice_ = nullptr;
    FigureLabel *date_ = nullptr;
    DataTable *lines_ = nullptr;
    QWidget *amountBox_ = nullptr;
    QList<ElidedLabel *> amounts_;
};
