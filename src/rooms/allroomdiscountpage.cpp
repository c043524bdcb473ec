/*
 * Describes the discount list to ListPage through one Options value whose callbacks share the
 * RoomdiscountProvider captured here. Loading refills the provider's list, and the rows callback
 * turns that list into cell texts, ids and edit targets. A delete goes back to the provider by id.
 */
#include "rooms/allroomdiscountpage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "rooms/roomdiscountprovider.h"
#include "ui/pagecontrollerprovider.h"

using allromdiscount::Allroomdiscount;

Allroomdiscountpage::Allroomdiscountpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options Allroomdiscountpage::options()
{
    auto *holder = Registry::instance().get<RoomdiscountProvider>();
    Options o;
    o.title = QStringLiteral("All Room Discount");
    o.headers = {QStringLiteral("Room"), QStringLiteral("Discount"), QStringLiteral("Start Date"),
        QStringLiteral("End Date")};
    o.holder = holder;
    o.holderBusy = [holder] { return holder->busy(); };
    o.rows = [holder] {
        return rowsOf(
            holder->roomdiscounts(),
            [](const Allroomdiscount &r, int column) {
                // The case numbers follow the order of the headers above, so a column moved there
                // must move here too.
                switch (column) {
                case 0:
                    return r.number.value_or(QString());
                case 1:
                    return r.discount.value_or(QString());
                case 2:
                    return isodate::unpadded(r.startDate);
                case 3:
                    return isodate::unpadded(r.endDate);
                }
                // Reached only for a column outside 0 to 3, which gets an empty text.
                return QString();
            },
            [](const Allroomdiscount &r) { return r.id; },
            [](const Allroomdiscount &r) -> std::optional<PageDescriptor> {
                // A record without an id gets no edit target.
                if (!r.id)
                    return std::nullopt;
                // The whole record travels as a copy inside the QVariant, so the target does not
                // depend on the provider's list staying unchanged. The type's Q_DECLARE_METATYPE
                // makes this possible.
                return PageDescriptor {
                    QStringLiteral("UpdateRoomDiscountPage"), QVariant::fromValue(r)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallroomdiscount(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->deleteroomdiscount(id, page, std::move(done));
    };
    return o;
}

void Allroomdiscountpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
