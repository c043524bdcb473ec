#pragma once

#include "booking/bookingpaymentstable.h"

namespace bookingroomupdate {

// The "Payments" tab of the update tab set (striped rows).
class BookingPaymentPage : public BookingPaymentsTable {
    Q_OBJECT
public:
    explicit BookingPaymentPage(qint64 bookingId, QWidget *parent = nullptr)
        : BookingPaymentsTable(bookingId, Look::Update, parent)
    {
    }
};

} // namespace bookingroomupdate
