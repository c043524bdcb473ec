#pragma once

#include <QWidget>

class BookinginfoUpdateProvider;
class DataTable;

// The "Payments" tab of both booking tab sets: every payment of the held booking, bank payments
// first, then cash, then mobile-money payments, with their date as the service wrote it, the
// method (from the group the payment came in), the bank, the mobile number and the amount. It
// follows the holder: a booking loaded again shows its new payments.
class BookingPaymentsTable : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        CheckOut, // centred labels, unstriped
        Update, // a 30-pixel header row, 5 pixels of margin, striped rows
    };
    explicit BookingPaymentsTable(Look look, QWidget *parent = nullptr);

    DataTable *table() const { return table_; }

private:
    void refresh();

    BookinginfoUpdateProvider *holder_;
    DataTable *table_;
};
