/*
 * Sets up the parking rates list by handing ListPage callbacks over the ChargeProvider from the
 * registry. Rows are read from the holder's list, while loading and deleting go through the holder
 * and report back through the completion they are given. Editing hands the whole rate to the
 * update page.
 */
#include "parking/allchargepage.h"

#include "core/registry.h"
#include "parking/chargeprovider.h"
#include "ui/pagecontrollerprovider.h"

using allcharge::AllCharge;

AllchargePage::AllchargePage(QWidget *parent)
    : ListPage(options(), parent)
{
}

// Static because it runs to build the ListPage argument, before any part of this page is
// constructed.
ListPage::Options AllchargePage::options()
{
    auto *holder = Registry::instance().get<ChargeProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Charge Page");
    o.headers = {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Charge")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->chargelist(),
            [](const AllCharge &c, int column) {
                switch (column) {
                case 0:
                    return c.name.value_or(QString());
                case 1:
                    return c.type.value_or(QString());
                case 2:
                    // An absent charge gives an empty cell, while a charge of 0 shows "0".
                    return c.charge ? QString::number(*c.charge) : QString();
                }
                return QString();
            },
            [](const AllCharge &c) { return c.id; },
            [](const AllCharge &c) -> std::optional<PageDescriptor> {
                // A rate without an id gets no update page to open.
                if (!c.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("UpdateChargepage"), QVariant::fromValue(c)};
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallcharge(crud::okOnSuccess(std::move(done)));
    };
    // The alert waits for the delete, whatever its end, and the rates are then loaded again.
    o.deleteFlow = DeleteFlow::WaitThenReload;
    o.reloadAfterDelete = true;
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->deletecharge(QString::number(id), page, crud::okOnSuccess(std::move(done)));
    };
    return o;
}

void AllchargePage::refreshdata()
{
    reload();
}

void AllchargePage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
