/*
 * Sets up the facility list by giving ListPage callbacks over the shared RoomFacilityprovider. The
 * load callback fills the provider's list, from which the rows callback takes texts, ids and edit
 * targets; deletes are passed on with the page and the completion. No busy callback is set here.
 */
#include "rooms/allroomfacilitypage.h"

#include "core/registry.h"
#include "rooms/roomfacilityprovider.h"
#include "ui/pagecontrollerprovider.h"

using allroomfacility::Allrommfacility;

AllroomFacilityPage::AllroomFacilityPage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options AllroomFacilityPage::options()
{
    auto *holder = Registry::instance().get<RoomFacilityprovider>();
    Options o;
    o.title = QStringLiteral("All room Facility");
    o.headers = {QStringLiteral("Room"), QStringLiteral("Service"), QStringLiteral("Charge")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->roomfacilities(),
            [](const Allrommfacility &r, int column) {
                // The cases must keep the order of the headers: the room's number, then the
                // facility's name under "Service", then the charge. A missing value leaves its
                // cell empty.
                switch (column) {
                case 0:
                    return r.number.value_or(QString());
                case 1:
                    return r.facility.value_or(QString());
                case 2:
                    return r.charge.value_or(QString());
                default:
                    return QString();
                }
            },
            [](const Allrommfacility &r) { return r.id; },
            [](const Allrommfacility &r) -> std::optional<PageDescriptor> {
                // Without an id the row has no edit target, even when its other values are
                // present.
                if (!r.id)
                    return std::nullopt;
                // The descriptor carries a copy of the full record, so the page it names receives
                // the values as they were listed.
                return PageDescriptor {
                    QStringLiteral("UpdateroomfacilityPage"), QVariant::fromValue(r)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallroomfacility(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->deleteroomfacility(id, page, std::move(done));
    };
    return o;
}

void AllroomFacilityPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
