/*
 * Sets up a ListPage for guide charges by handing it the holder and the functions that read, load
 * and remove rows. options() runs before the base is constructed, so it is static and its
 * functions capture the holder, not the page.
 */
#include "tour/alltourguidechargepage.h"

#include "core/registry.h"
#include "tour/guidechargeprovider.h"
#include "ui/pagecontrollerprovider.h"

#include <QHeaderView>

using allguidecharge::AllGuideCharge;

AllTourGuideChargepage::AllTourGuideChargepage(QWidget *parent)
    : ListPage(options(), parent)
{
    table()->horizontalHeader()->setFixedHeight(30);
}

ListPage::Options AllTourGuideChargepage::options()
{
    auto *holder = Registry::instance().get<GuideChargeProvider>();
    Options o = plainList();
    o.title = QStringLiteral("Guide Charge");
    o.headers = {QStringLiteral("Name"), QStringLiteral("type"), QStringLiteral("Package"),
        QStringLiteral("Charge")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->charges(),
            [](const AllGuideCharge &c, int column) {
                // The case numbers follow the order of o.headers above, so the two must change
                // together.
                switch (column) {
                case 0:
                    return c.name.value_or(QString());
                case 1:
                    return c.type.value_or(QString());
                case 2:
                    return allguidecharge::packageText(c);
                case 3:
                    return c.charge.value_or(QString());
                }
                return QString();
            },
            [](const AllGuideCharge &c) { return c.id; },
            [](const AllGuideCharge &c) -> std::optional<PageDescriptor> {
                // The update page is offered just for a charge that has an id; the whole charge
                // travels in the descriptor, so that page receives the row as listed.
                if (!c.id)
                    return std::nullopt;
                return PageDescriptor {
                    QStringLiteral("UpdateGuideChargePage"), QVariant::fromValue(c)};
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallguidecharge(crud::okOnSuccess(std::move(done)));
    };
    // The completion is left unused, so the base does not learn through it how the delete ended.
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deleteguidecharge(id, page);
    };
    return o;
}

void AllTourGuideChargepage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
