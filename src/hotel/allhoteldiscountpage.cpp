/*
 * Describes a list page of discount periods to ListPage through one options object. The row
 * builder, the load and the removal all work on the same Discountprovider, and rows are read from
 * it whenever they are built.
 */
#include "hotel/allhoteldiscountpage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "hotel/discountprovider.h"

using allhoteldiscount::Allhoteldiscount;

AllhotelDiscountPAge::AllhotelDiscountPAge(QWidget *parent)
    : ListPage(options(), parent)
{
}

// Runs before the ListPage base is constructed, so it must not touch the page itself; the lambdas
// capture the holder for that reason too.
ListPage::Options AllhotelDiscountPAge::options()
{
    auto *holder = Registry::instance().get<Discountprovider>();
    Options o;
    o.title = QStringLiteral("All Hotel Discount");
    o.headers
        = {QStringLiteral("Discount"), QStringLiteral("Start Date"), QStringLiteral("End Date")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->periods(),
            [](const Allhoteldiscount &p, int column) {
                // The column numbers follow the order of o.headers, so both must change together.
                switch (column) {
                case 0:
                    return p.discount.value_or(QString());
                case 1:
                    return isodate::unpadded(p.startDate);
                case 2:
                    return isodate::unpadded(p.endDate);
                }
                return QString();
            },
            [](const Allhoteldiscount &p) { return p.id; },
            [](const Allhoteldiscount &p) -> std::optional<PageDescriptor> {
                // A period without an id could not be named in an update path, so its row gets no
                // edit page.
                if (!p.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("EditDiscountPage"), QVariant::fromValue(p)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallhoteldiscount(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->deletediscount(page, id, std::move(done));
    };
    return o;
}
