#pragma once

#include <QWidget>

class BookinginfoUpdateProvider;
class DataTable;

// The "Payments" tab of both booking tab sets: every payment of its booking's held record, bank
// payments first, then cash, then mobile-money payments, with their date as the service wrote it,
// the method (from the group the payment came in), the bank, the mobile number and the amount. It
// follows the holder: a booking loaded again shows its new payments, and no other booking's are
// ever shown.
class BookingPaymentsTable : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        CheckOut, // centred labels, unstriped
        Update, // a 30-pixel header row, 5 pixels of margin, striped rows
    };
    BookingPaymentsTable(qint64 bookingId, Look look, QWidget *parent = nullptr);

    DataTable *table() const { return table_; }

private:
    void refresh();

    qint64 bookingId_;
    BookinginfoUpdateProvider *holder_;
    DataTable *table_;
};
