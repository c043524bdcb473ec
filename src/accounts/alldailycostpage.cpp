/*
 * Describes one department's cost table to ListPage through callbacks: one asks the shared
 * DailyCostProvider to load the code's costs, the other turns what it holds for that code into
 * rows.
 */
#include "accounts/alldailycostpage.h"

#include "accounts/dailycostprovider.h"
#include "core/isodate.h"
#include "core/registry.h"

using alldailycost::AllDailyCost;

AlldailycostPage::AlldailycostPage(const QString &type, QWidget *parent)
    : ListPage(options(type), parent)
    , type_(type)
{
}

// Static because it runs while the ListPage base is being built, before type_ exists; the
// callbacks therefore keep their own copy of the code.
ListPage::Options AlldailycostPage::options(const QString &type)
{
    auto *holder = Registry::instance().get<DailyCostProvider>();
    Options o;
    o.title = QStringLiteral("All Daily Cost");
    o.headers = {QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Cause")};
    o.actions = {};
    o.holder = holder;
    o.rows = [holder, type] {
        return rowsOf(
            holder->costsFor(type),
            [](const AllDailyCost &c, int column) {
                switch (column) {
                case 0:
                    return isodate::unpadded(c.date);
                case 1:
                    // An absent amount leaves the cell blank, whereas a stored 0 shows as "0".
                    return c.amount ? QString::number(*c.amount) : QString();
                case 2:
                    return c.cause.value_or(QString());
                }
                return QString();
            },
            [](const AllDailyCost &) { return std::optional<qint64>(); },
            [](const AllDailyCost &) { return std::optional<PageDescriptor>(); });
    };
    o.load
        = [holder, type](crud::Completion done) { holder->getalldailycost(type, std::move(done)); };
    return o;
}
