/*
 * Sets up the tour list from a static options function that runs before the page is constructed,
 * so its callbacks hold the provider and not the page. Each call of the rows callback takes the
 * provider's current tours and builds from them both the cell texts and the view targets. Columns
 * are plain numbers here, so a reordered header needs the same change in the switch and in the
 * alignment loop.
 */
#include "tour/alltourpage.h"

#include "core/registry.h"
#include "tour/toureprovider.h"
#include "ui/theme.h"

using toure::AllToure;

AllTourpage::AllTourpage(QWidget *parent)
    : ListPage(options(), parent)
{
    for (int column : {2, 3, 4})
        table()->tableModel()->setColumnAlignment(column, Qt::AlignCenter);
    table()->setActionOrientation(Qt::Vertical);
}

ListPage::Options AllTourpage::options()
{
    auto *holder = Registry::instance().get<ToureProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Tour");
    o.headers = {QStringLiteral("Guide"), QStringLiteral("Type"), QStringLiteral("Package"),
        QStringLiteral("Duration"), QStringLiteral("Charge")};
    o.actions = {TableAction::View, TableAction::Delete};
    o.headerColor = theme::defaultText;
    o.holder = holder;
    o.rows = [holder] {
        const record::List<AllToure> list = holder->toures();
        Rows rows = rowsOf(
            list,
            [](const AllToure &t, int column) {
                switch (column) {
                case 0:
                    return t.name.value_or(QString());
                case 1:
                    return t.type.value_or(QString());
                case 2:
                    return t.package.value_or(QString());
                case 3:
                    return t.duration.value_or(QString());
                case 4:
                    return t.charge.value_or(QString());
                }
                return QString();
            },
            [](const AllToure &t) { return t.id; },
            [](const AllToure &) { return std::optional<PageDescriptor>(); });
        // The lambda keeps the very list the rows were built from, so a row number still means the
        // same tour after the provider's list is replaced. With three tours, rows 0 to 2 are
        // looked up, while -1 and 3 give no target.
        rows.view = [list](int row) -> std::optional<PageDescriptor> {
            if (row < 0 || row >= list.size())
                return std::nullopt;
            const std::optional<qint64> id = list.value(row, &AllToure::id);
            if (!id)
                return std::nullopt;
            return PageDescriptor {QStringLiteral("ShowTourDetailsPage"), QVariant(*id)};
        };
        return rows;
    };
    o.load = [holder](crud::Completion done) {
        holder->getalltoure(crud::okOnSuccess(std::move(done)));
    };
    o.remove
        = [holder](qint64 id, QWidget *page, crud::Completion) { holder->deletetour(id, page); };
    return o;
}
