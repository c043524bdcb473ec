/*
 * Describes the menu list to the generic list page as callbacks over the shared menu provider: the
 * load fills the provider's list, the rows are read back from it, and edit and delete go by the
 * menu's id.
 */
#include "restaurant/menus/todayallmenupage.h"

#include "core/registry.h"
#include "restaurant/menus/todaymenuprovider.h"
#include "ui/pagecontrollerprovider.h"

TodayAllmenuPage::TodayAllmenuPage(QWidget *parent)
    : ListPage(options(), parent)
{
}

// Runs as an argument of the base constructor, before this page is built, so it is static and its
// callbacks capture the provider instead of the page.
ListPage::Options TodayAllmenuPage::options()
{
    auto *holder = Registry::instance().get<TodayMenuProvider>();
    Options o = ListPage::plainList();
    o.title = QStringLiteral("All Menu");
    o.headers = {QStringLiteral("Type")};
    o.scrolling = Qt::Vertical;
    o.holder = holder;
    o.rows = [holder] {
        using Menu = alltodaymenu::TodayAllMenu;
        return ListPage::rowsOf(
            holder->menus(), [](const Menu &m, int) { return m.name.value_or(QString()); },
            [](const Menu &m) { return m.id; },
            [](const Menu &m) -> std::optional<PageDescriptor> {
                if (!m.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("Edittodaymenupage"), QVariant(*m.id)};
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getalltodaymenu(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *, crud::Completion) { holder->deletetodaymenu(id); };
    return o;
}

void TodayAllmenuPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
