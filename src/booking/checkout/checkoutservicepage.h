#pragma once

#include <QString>
#include <QWidget>

class BookinginfoUpdateProvider;
class DataTable;
class LeftOutLine;
class LoadFailure;
class QStackedWidget;

namespace checkout {

// The check-out tab set's "Service": the hotel services charged to the booking, loaded each time
// the tab is shown; a spinner while the services (or the bank lists) load. Only the services this
// page's own load brought ever show: when that load fails (a refusal, no reply, a reply that
// cannot be read) "The services could not be loaded." and "Reload" (LoadFailure) stand in place
// of the table, so that nobody reads "no services to charge"; the empty table only after a
// readable empty answer. Services that load left out because they could not be read are told in
// one line over the table (LeftOutLine), counted in its completion; each load's count replaces
// the one before.
class CheckoutServicePage : public QWidget {
    Q_OBJECT
public:
    explicit CheckoutServicePage(qint64 bookingId, QWidget *parent = nullptr);

    DataTable *table() const { return table_; }
    LeftOutLine *leftOutLine() const { return leftOut_; }
    LoadFailure *loadFailure() const { return failure_; }
    bool isLoading() const;
    // Whether the line that the services could not be loaded stands in place of the table.
    bool isFailed() const;

    static const QString failureText;

private:
    // Loads this booking's services (at opening and on "Reload").
    void load();
    void refresh();

    QString bookingId_;
    BookinginfoUpdateProvider *holder_;
    QStackedWidget *stack_;
    QWidget *tablePage_; // the line of what was left out, over the table
    DataTable *table_;
    LeftOutLine *leftOut_;
    LoadFailure *failure_;
    bool loading_ = false; // this page's own load runs
};

} // namespace checkout
