/*
 * Supplies a generic list page with the room types kept by the registry's HoteltypeProvider. As
 * options() is evaluated for the base constructor, it is static and works only through the holder
 * pointer its closures capture. Loading and deleting go to the provider, which receives the page's
 * completion callback by move.
 */
#include "rooms/allroomtypepage.h"

#include "core/registry.h"
#include "rooms/hoteltypeprovider.h"
#include "ui/pagecontrollerprovider.h"

using allroomtype::Allroomtype;

ALlroomtypepage::ALlroomtypepage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options ALlroomtypepage::options()
{
    auto *holder = Registry::instance().get<HoteltypeProvider>();
    Options o;
    o.title = QStringLiteral("All room Type");
    o.headers = {QStringLiteral("Type")};
    o.holder = holder;
    o.rows = [holder] {
        // The column argument is ignored because there is just one header, "Type".
        return rowsOf(
            holder->roomtypes(),
            [](const Allroomtype &r, int) { return r.type.value_or(QString()); },
            [](const Allroomtype &r) { return r.id; },
            [](const Allroomtype &r) -> std::optional<PageDescriptor> {
                if (!r.id)
                    return std::nullopt;
                // The edit page receives the whole record rather than its id, so it starts from
                // the values this list holds.
                return PageDescriptor {
                    QStringLiteral("UpdateroomTypePage"), QVariant::fromValue(r)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallroomtype(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *, crud::Completion done) {
        holder->deleteroomtype(id, std::move(done));
    };
    return o;
}

void ALlroomtypepage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
