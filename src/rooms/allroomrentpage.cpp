/*
 * Supplies a generic list page with the rents kept by the registry's Allroomrent holder. The
 * static options() runs before the ListPage base exists and packs the row building, loading and
 * deleting into closures, with cellText() giving the text of each cell. Those closures capture
 * only the holder pointer, so rows are built from whatever list the holder has when they are
 * called.
 */
#include "rooms/allroomrentpage.h"

#include "core/registry.h"
#include "rooms/allroomrent.h"
#include "ui/pagecontrollerprovider.h"

using allroomrents::Allroomrents;

AllroomRentPage::AllroomRentPage(QWidget *parent)
    : ListPage(options(), parent)
{
    // Index 2 is "Rent", the third header in options(); it must move along if the headers are
    // reordered.
    table()->tableModel()->setColumnAlignment(2, Qt::AlignCenter);
}

QString AllroomRentPage::cellText(const Allroomrents &rent, int column)
{
    switch (column) {
    case 0:
        return rent.number.value_or(QString());
    case 1:
        return rent.type.value_or(QString());
    case 2:
        return rent.rent.value_or(QString());
    default:
        return {};
    }
}

ListPage::Options AllroomRentPage::options()
{
    auto *holder = Registry::instance().get<Allroomrent>();
    Options o;
    o.title = QStringLiteral("All Room Rent Page");
    o.headers = {QStringLiteral("Room"), QStringLiteral("Rent Type"), QStringLiteral("Rent")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->rents(), &AllroomRentPage::cellText, [](const Allroomrents &r) { return r.id; },
            [](const Allroomrents &r) -> std::optional<PageDescriptor> {
                // The edit page is addressed by the id alone, so a rent without one gets no
                // descriptor, and the empty optional is never dereferenced.
                if (!r.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("EditRoomrentsPage"), QVariant(*r.id)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallroomrents(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *, crud::Completion done) {
        holder->roomrentdelete(id, std::move(done));
    };
    return o;
}

void AllroomRentPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
