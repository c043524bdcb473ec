/*
 * Configures the shared list page for table bookings through callbacks. Loads and deletes go to
 * the Tablebookingprovider holder, and rows are built from the bookings it keeps. The callbacks
 * capture the holder and not the page, because options() is static and runs before the base class
 * is constructed.
 */
#include "restaurant/tablebooking/alltablebookingpage.h"

#include "core/registry.h"
#include "restaurant/tablebooking/tablebookingprovider.h"
#include "ui/pagecontrollerprovider.h"

#include <QLocale>

namespace {

using Booking = alltablebooking::Alltablebooking;

// Columns count from 0 in the order of the headers in options(); a header without a case here gets
// empty cells.
QString tableBookingCellText(const Booking &b, int column)
{
    switch (column) {
    case 0:
        return b.table.value_or(QString());
    case 1:
        return b.number.value_or(QString());
    case 2:
        // The fixed locale keeps month names English on every system: 9 December 2025 gives "09
        // Dec, 2025".
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(b.date, QStringLiteral("dd MMM, yyyy"));
    case 3:
        return b.startTime.value_or(QString());
    case 4:
        return b.duration ? QString::number(*b.duration) : QString();
    }
    return {};
}

} // namespace

Alltablebookingpage::Alltablebookingpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options Alltablebookingpage::options()
{
    auto *holder = Registry::instance().get<Tablebookingprovider>();
    Options o = ListPage::plainList();
    o.title = QStringLiteral("All Table Booking");
    o.headers = {QStringLiteral("Table"), QStringLiteral("Room"), QStringLiteral("Date"),
        QStringLiteral("Time"), QStringLiteral("Duration")};
    o.holder = holder;
    o.rows = [holder] {
        return ListPage::rowsOf(
            holder->bookings(), tableBookingCellText, [](const Booking &b) { return b.id; },
            [](const Booking &b) -> std::optional<PageDescriptor> {
                if (!b.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("Edittablebooking"), QVariant::fromValue(b)};
            });
    };
    o.load = [holder](crud::Completion done) {
        // The list page expects a crud::Completion, the holder reports a crud::Outcome;
        // okOnSuccess() adapts one to the other.
        holder->getalltablebooking(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *, crud::Completion) { holder->deletetable(id); };
    return o;
}

void Alltablebookingpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
