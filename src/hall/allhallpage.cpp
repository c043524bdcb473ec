/*
 * Fills the shared list page with the halls from the registry's holder, through callbacks set up
 * in options(). Each row also carries the descriptor of its update page, with the hall's record
 * inside, so an edit needs no look-up by id. The constructor only adjusts column alignment once
 * the base class has built the table.
 */
#include "hall/allhallpage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "hall/hallprovider.h"
#include "hall/hallrequests.h"
#include "ui/pagecontrollerprovider.h"

using hall::Hall;

Allhallpage::Allhallpage(QWidget *parent)
    : ListPage(options(), parent)
{
    // Columns 2 to 5 are the capacity and the three flags; the name and the category keep their
    // default alignment.
    for (int column = 2; column <= 5; ++column)
        table()->tableModel()->setColumnAlignment(column, Qt::AlignCenter);
}

QString Allhallpage::flagText(const std::optional<qint64> &flag)
{
    // An empty optional never equals 0, which is why an absent flag takes the second text.
    return flag == 0 ? QStringLiteral("Not Available") : QStringLiteral("Available");
}

// Static because its result is an argument to the base class's constructor, before any member of
// this page exists.
ListPage::Options Allhallpage::options()
{
    auto *holder = Registry::instance().get<HAllProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Iteam");
    o.headers = {QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Capacity"),
        QStringLiteral("Board"), QStringLiteral("Stage"), QStringLiteral("Projector")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->halls(),
            [](const Hall &h, int column) {
                switch (column) {
                case 0:
                    return h.name.value_or(QString());
                case 1:
                    return h.category.value_or(QString());
                case 2:
                    return textOrNull(h.capacity);
                case 3:
                    return flagText(h.board);
                case 4:
                    return flagText(h.stage);
                case 5:
                    return flagText(h.projector);
                }
                return QString();
            },
            [](const Hall &h) { return h.id; },
            [](const Hall &h) -> std::optional<PageDescriptor> {
                // A hall without an id gets no edit page.
                if (!h.id)
                    return std::nullopt;
                // The QVariant holds a copy of the hall, so a later load that replaces the list
                // does not change what the edit page receives.
                return PageDescriptor {QStringLiteral("UpdateHallPage"), QVariant::fromValue(h)};
            });
    };
    o.load = [holder](
                 crud::Completion done) { holder->gelallhall(crud::okOnSuccess(std::move(done))); };
    o.remove
        = [holder](qint64 id, QWidget *page, crud::Completion) { holder->deletehall(id, page); };
    return o;
}

void Allhallpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
