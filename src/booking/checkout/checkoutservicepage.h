#pragma once

#include <QString>
#include <QWidget>

class BookinginfoUpdateProvider;
class DataTable;
class QStackedWidget;

namespace checkout {

// The check-out tab set's "Service": the hotel services charged to the booking, loaded each time
// the tab is shown; a spinner while the services (or the bank lists) load. Only this booking's
// services ever show: none while they load for the first time or when their load failed.
class CheckoutServicePage : public QWidget {
    Q_OBJECT
public:
    explicit CheckoutServicePage(qint64 bookingId, QWidget *parent = nullptr);

    DataTable *table() const { return table_; }
    bool isLoading() const;

private:
    void refresh();

    QString bookingId_;
    BookinginfoUpdateProvider *holder_;
    QStackedWidget *stack_;
    DataTable *table_;
};

} // namespace checkout
