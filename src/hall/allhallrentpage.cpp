/*
 * Fills the shared list page with the hall rents from the registry's holder, through callbacks set
 * up in options(). The holder is captured by pointer and its list is read when a callback runs, so
 * rows built after a load show the new rents. Each row with an id carries its own record to the
 * update page.
 */
#include "hall/allhallrentpage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "hall/hallrentprovider.h"
#include "hall/hallrequests.h"
#include "ui/pagecontrollerprovider.h"

using hallrent::AllHAllrent;

Allhallrentpage::Allhallrentpage(QWidget *parent)
    : ListPage(options(), parent)
{
    // Column 2 is the rent, by the order of the headers in options().
    table()->tableModel()->setColumnAlignment(2, Qt::AlignCenter);
}

ListPage::Options Allhallrentpage::options()
{
    auto *holder = Registry::instance().get<HallrentProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Hall Rent");
    o.headers = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Rent")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->rents(),
            [](const AllHAllrent &r, int column) {
                // These cases must stay in step with the headers above; a column beyond them gives
                // an empty text.
                switch (column) {
                case 0:
                    return r.name.value_or(QString());
                case 1:
                    return r.type.value_or(QString());
                case 2:
                    return textOrNull(r.rent);
                }
                return QString();
            },
            [](const AllHAllrent &r) { return r.id; },
            [](const AllHAllrent &r) -> std::optional<PageDescriptor> {
                if (!r.id)
                    return std::nullopt;
                // The record travels by value inside the descriptor, which relies on AllHAllrent
                // being declared as a metatype.
                return PageDescriptor {
                    QStringLiteral("UpdateHallRentPage"), QVariant::fromValue(r)};
            });
    };
    o.load = [holder](
                 crud::Completion done) { holder->getallrent(crud::okOnSuccess(std::move(done))); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletehallrent(page, id);
    };
    return o;
}

void Allhallrentpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
