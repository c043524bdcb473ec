/*
 * Sets up the table of food items by filling a ListPage::Options with functions that read and
 * change the Iteamprovider from the registry. The load function fetches the items, and the rows
 * function turns the holder's current items into cells, ids and edit targets. The functions keep a
 * plain pointer to the holder, so it must outlive the page.
 */
#include "restaurant/alliteampage.h"

#include "core/registry.h"
#include "restaurant/iteamprovider.h"
#include "ui/datatable.h"
#include "ui/pagecontrollerprovider.h"

namespace {

const int photoColumn = 4;

QString cellText(const alliteam::Alliteam &item, int column)
{
    // The case numbers follow the order of the headers in options(); moving a column means
    // changing both, and photoColumn too. A missing value becomes an empty cell.
    switch (column) {
    case 0:
        return item.type.value_or(QString());
    case 1:
        return item.category.value_or(QString());
    case 2:
        return item.name.value_or(QString());
    case 3:
        return item.price ? QString::number(*item.price) : QString();
    case photoColumn:
        return item.photo.value_or(QString());
    }
    return {};
}

} // namespace

AllIteamPage::AllIteamPage(QWidget *parent)
    : ListPage(options(), parent)
{
    // 20 high, as wide as each photo's own shape asks, up to three times its height.
    table()->setImageColumn(
        photoColumn, QSize(60, 20), MissingImage::ErrorIcon, ImageShape::OwnShape);
}

ListPage::Options AllIteamPage::options()
{
    Iteamprovider *holder = Registry::instance().get<Iteamprovider>();
    Options o;
    o.title = QStringLiteral("All Iteam");
    o.headers = {QStringLiteral("Type"), QStringLiteral("Category"), QStringLiteral("Name"),
        QStringLiteral("Price"), QStringLiteral("Photo")};
    o.scrolling = Qt::Horizontal;
    o.striped = false;
    o.holder = holder;
    o.rows = [holder] {
        return ListPage::rowsOf(
            holder->items(), cellText, [](const alliteam::Alliteam &item) { return item.id; },
            [](const alliteam::Alliteam &item) -> std::optional<PageDescriptor> {
                // An item without an id has nothing an update could address, so its row gets no
                // edit page. Otherwise the descriptor carries a copy of the whole item.
                if (!item.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("EditIteamsPage"), QVariant::fromValue(item)};
            });
    };
    // The spinner ends however the load ends, a reply or none.
    o.load = [holder](crud::Completion done) {
        holder->getalliteam(crud::okOnSuccess(std::move(done)));
    };
    // "Ok" closes the alert at once; the row stays until the next visit.
    o.remove = [holder](qint64 id, QWidget *, crud::Completion done) {
        // The completion is called right after the request is started and does not wait for its
        // outcome, so a refused delete ends in the same way as an accepted one.
        holder->iteamdelete(id);
        done(true);
    };
    o.reloadAfterDelete = false;
    return o;
}

void AllIteamPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
