/*
 * Sets up three table pages, for gyms, gym charges and gym users, by filling in ListPage options.
 * Each options() fetches its provider from the Registry and wraps it in closures: rows turns the
 * provider's records into cells, an id and an optional edit page, load asks the provider to fetch,
 * and remove asks it to delete. The closures hold the bare provider pointer, so the provider has
 * to outlive them.
 */
#include "gym/allgympage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "gym/gymchargeprovider.h"
#include "gym/gymprovider.h"
#include "gym/gymrequests.h"
#include "gym/gymuserprovider.h"
#include "ui/pagecontrollerprovider.h"

using allgym::Allgym;
using gymcharge::AllgymCharge;
using gymuser::GymUser;

namespace {

// What the three gym lists share: the title, no stripes, no spinner, a delete that closes its
// alert at once.
ListPage::Options gymList(ChangeNotifier *holder, QStringList headers)
{
    // Only the shared settings are filled in here; each caller still has to add rows, load and
    // remove.
    ListPage::Options o = ListPage::plainList();
    o.title = QStringLiteral("All Iteam");
    o.headers = std::move(headers);
    o.holder = holder;
    return o;
}

} // namespace

// options() is evaluated before the ListPage base is constructed, so it must not touch any state
// of the page.
AllGympage::AllGympage(QWidget *parent)
    : ListPage(options(), parent)
{
}

QString AllGympage::flagText(const std::optional<qint64> &flag)
{
    // An empty optional never equals 0, so an absent flag reads "Available", as does any value
    // other than 0.
    return flag == 0 ? QStringLiteral("Not Available") : QStringLiteral("Available");
}

ListPage::Options AllGympage::options()
{
    auto *holder = Registry::instance().get<GymProvider>();
    Options o = gymList(holder,
        {QStringLiteral("Name"), QStringLiteral("Capacity"), QStringLiteral("Type"),
            QStringLiteral("Trainer"), QStringLiteral("Ac")});
    // The list is read from the provider at each call rather than captured, so the rows follow
    // what it holds at that moment.
    o.rows = [holder] {
        return rowsOf(
            holder->gyms(),
            [](const Allgym &g, int column) {
                // The case numbers must keep the order of the headers above. An absent name or
                // type leaves a blank cell, whereas an absent capacity shows "null".
                switch (column) {
                case 0:
                    return g.name.value_or(QString());
                case 1:
                    return textOrNull(g.capacity);
                case 2:
                    return g.type.value_or(QString());
                case 3:
                    return flagText(g.trainer);
                case 4:
                    return flagText(g.ac);
                }
                return QString();
            },
            [](const Allgym &g) { return g.id; },
            [](const Allgym &g) -> std::optional<PageDescriptor> {
                // Without an id there is no edit page to open for the row.
                if (!g.id)
                    return std::nullopt;
                // The whole record travels in the QVariant, which needs the metatype declaration
                // beside Allgym.
                return PageDescriptor {QStringLiteral("UpdategymPAge"), QVariant::fromValue(g)};
            });
    };
    o.load = [holder](
                 crud::Completion done) { holder->getallgym(crud::okOnSuccess(std::move(done))); };
    // The completion is left unnamed and is not called from here; the provider gets just the id
    // and the page.
    o.remove
        = [holder](qint64 id, QWidget *page, crud::Completion) { holder->deletegym(id, page); };
    return o;
}

void AllGympage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

AllGymChargepage::AllGymChargepage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options AllGymChargepage::options()
{
    auto *holder = Registry::instance().get<GymChargeProvider>();
    Options o = gymList(holder, {QStringLiteral("Name"), QStringLiteral("Charge")});
    o.rows = [holder] {
        return rowsOf(
            holder->charges(),
            [](const AllgymCharge &c, int column) {
                // With two headers, every column but the first is the charge.
                return column == 0 ? c.name.value_or(QString()) : textOrNull(c.charge);
            },
            [](const AllgymCharge &c) { return c.id; },
            [](const AllgymCharge &c) -> std::optional<PageDescriptor> {
                if (!c.id)
                    return std::nullopt;
                // The target page receives the full charge record, not just its id.
                return PageDescriptor {QStringLiteral("UpdateGymCharge"), QVariant::fromValue(c)};
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallgymcharge(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletegymcharge(id, page);
    };
    return o;
}

void AllGymChargepage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

AllGymUserpage::AllGymUserpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options AllGymUserpage::options()
{
    auto *holder = Registry::instance().get<GymUserProvider>();
    Options o = gymList(holder, {QStringLiteral("Name"), QStringLiteral("Room")});
    // Delete is the sole action, in keeping with the last closure of rows, which gives no edit
    // page for any user.
    o.actions = {TableAction::Delete};
    o.rows = [holder] {
        return rowsOf(
            holder->gymUsers(),
            [](const GymUser &u, int column) {
                // The room number is already text, so its "null" fallback is spelled out here.
                return column == 0 ? u.name.value_or(QString())
                                   : u.number.value_or(QStringLiteral("null"));
            },
            [](const GymUser &u) { return u.id; },
            [](const GymUser &) { return std::optional<PageDescriptor>(); });
    };
    o.load = [holder](
                 crud::Completion done) { holder->allgymuser(crud::okOnSuccess(std::move(done))); };
    o.remove
        = [holder](qint64 id, QWidget *page, crud::Completion) { holder->deletegymuser(id, page); };
    return o;
}
