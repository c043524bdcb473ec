/*
 * Sets up the order table on top of ListPage, with the registry's OrdersProvider as its data
 * source. Loading fills the holder, the rows function turns its orders into cell texts, and the
 * view function maps a row back to an order id for the details page. There is no edit action, so
 * the edit target of a row is left empty.
 */
#include "restaurant/allorderpage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "restaurant/ordersprovider.h"
#include "ui/pagecontrollerprovider.h"

#include <QLocale>

using allorders::Allorders;

AllOrderPage::AllOrderPage(QWidget *parent)
    : ListPage(options(), parent)
{
}

QString AllOrderPage::dateText(const QDate &date)
{
    // The locale is fixed, so month names stay English whatever the system language is. An invalid
    // date gives an empty text.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("MMMM dd, yyyy"));
}

ListPage::Options AllOrderPage::options()
{
    auto *holder = Registry::instance().get<OrdersProvider>();
    Options o;
    o.title = QStringLiteral("All Order");
    o.headers = {QStringLiteral("Date & Time"), QStringLiteral("Invoice"), QStringLiteral("Room"),
        QStringLiteral("Table"), QStringLiteral("Total"), QStringLiteral("Paid")};
    o.actions = {TableAction::View, TableAction::Delete};
    o.striped = false;
    o.holder = holder;
    o.rows = [holder] {
        // This list is also captured by rows.view, so a row number is looked up in the same list
        // the cells were built from. Asking the holder again at click time could pick another
        // order after a new load.
        const record::List<Allorders> orders = holder->orders();
        Rows rows = rowsOf(
            orders,
            [](const Allorders &order, int column) {
                // The cases follow the order of o.headers, so 4 is "Total" and 5 is "Paid".
                switch (column) {
                case 0:
                    return dateText(order.date);
                case 1:
                    return textOrNull(order.invoice);
                case 2:
                    return textOrNull(order.room);
                case 3:
                    return textOrNull(order.table);
                case 4:
                    return allorders::amountText(order.total);
                case 5:
                    return allorders::amountText(order.paid);
                }
                return QString();
            },
            [](const Allorders &order) { return order.id; },
            [](const Allorders &) { return std::optional<PageDescriptor>(); });
        rows.view = [orders](int row) -> std::optional<PageDescriptor> {
            // With three orders, rows 0 to 2 pass and -1 or 3 opens nothing.
            if (row < 0 || row >= orders.size())
                return std::nullopt;
            // An order can come without an id, and then there are no details to ask for.
            const std::optional<qint64> id = orders.value(row, &Allorders::id);
            if (!id)
                return std::nullopt;
            return PageDescriptor {QStringLiteral("OrderDetailsPage"), QVariant(*id)};
        };
        return rows;
    };
    o.load = [holder](crud::Completion done) {
        holder->getallorder(crud::okOnSuccess(std::move(done)));
    };
    // The completion is ignored here; closing the alert is left to DeleteFlow::ClosesAtOnce.
    o.remove = [holder](qint64 id, QWidget *, crud::Completion) { holder->orderdelete(id); };
    o.reloadAfterDelete = false;
    o.deleteFlow = DeleteFlow::ClosesAtOnce;
    return o;
}

void AllOrderPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
