#pragma once

#include "booking/bookingpaymentstable.h"

namespace checkout {

// The "Payments" tab of the check-out tab set (centred labels, plain rows).
class BookingPaymentPage : public BookingPaymentsTable {
    Q_OBJECT
public:
    explicit BookingPaymentPage(qint64 bookingId, QWidget *parent = nullptr)
        : BookingPaymentsTable(bookingId, Look::CheckOut, parent)
    {
    }
};

} // namespace checkout
