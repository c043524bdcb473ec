/*
 * Sets up the shared list page to show, edit and delete parking records. options() is static
 * because its result goes to the base constructor, before this page exists, so its lambdas capture
 * the registry's ParkingProvider instead of the page. Loading asks that provider for a new list,
 * the row builder reads whatever list it holds at that moment, and deletion goes to it by id.
 */
#include "parking/allparkingpage.h"

#include "core/registry.h"
#include "parking/parkingprovider.h"
#include "ui/pagecontrollerprovider.h"

using allparking::Allparking;

Allparkingpage::Allparkingpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options Allparkingpage::options()
{
    auto *holder = Registry::instance().get<ParkingProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Parking");
    o.headers = {QStringLiteral("Category"), QStringLiteral("Type"), QStringLiteral("Room"),
        QStringLiteral("Ticket"), QStringLiteral("In"), QStringLiteral("Out"),
        QStringLiteral("Charge"), QStringLiteral("Paid")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->parkings(),
            [](const Allparking &p, int column) {
                // The case numbers follow the order of o.headers: "Ticket" is the fourth header,
                // so its text is case 3. A column moved in one place must move in the other.
                switch (column) {
                case 0:
                    return p.name.value_or(QString());
                case 1:
                    return p.type.value_or(QString());
                case 2:
                    return allparking::roomNumberText(p);
                case 3:
                    return p.ticket.value_or(QString());
                case 4:
                    return p.inTime.value_or(QString());
                case 5:
                    return p.outTime.value_or(QString());
                case 6:
                    return p.charge.value_or(QString());
                case 7:
                    return p.paid.value_or(QString());
                }
                return QString();
            },
            [](const Allparking &p) { return p.id; },
            [](const Allparking &p) -> std::optional<PageDescriptor> {
                // A row without an id gets no edit target. Otherwise the whole record travels in
                // the descriptor, so the edit page can fill its fields from it.
                if (!p.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("EditParkingPage"), QVariant::fromValue(p)};
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallparking(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deleteparking(QString::number(id), page);
    };
    return o;
}

void Allparkingpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
