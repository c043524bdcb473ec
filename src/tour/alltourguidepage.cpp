/*
 * Fills the shared list page with the guides the provider holds: a static function builds the
 * options, the base constructor takes them, and the constructor body then adjusts the finished
 * table. The callbacks capture the provider rather than the page, since they are made before the
 * page is constructed. Cells are chosen by column number, so the header order and the Column
 * values must agree.
 */
#include "tour/alltourguidepage.h"

#include "core/registry.h"
#include "tour/tourguideprovider.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"

using alltoureguide::AlltourGuide;

AllTourGuidepage::AllTourGuidepage(QWidget *parent)
    : ListPage(options(), parent)
{
    table()->setHeaderHeight(30);
    table()->setActionOrientation(Qt::Vertical);
    table()->setImageColumn(Photo, QSize(80, 80), MissingImage::Placeholder);
    // The Column values run from 0 to 5, so this centres all six columns, the photo's included.
    for (int column = Name; column <= Address; ++column)
        table()->tableModel()->setColumnAlignment(column, Qt::AlignCenter);
}

ListPage::Options AllTourGuidepage::options()
{
    auto *holder = Registry::instance().get<TourGuideprovider>();
    Options o = plainList();
    o.title = QStringLiteral("Guide");
    o.headers = {QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Phone"),
        QStringLiteral("Gender"), QStringLiteral("photo"), QStringLiteral("Address")};
    o.headerColor = theme::defaultText;
    o.rowHeight = 65;
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->guides(),
            [](const AlltourGuide &g, int column) {
                switch (column) {
                case Name:
                    return g.name.value_or(QString());
                case Email:
                    return alltoureguide::emailText(g);
                case Phone:
                    return g.phone.value_or(QString());
                case Gender:
                    return g.gender.value_or(QString());
                case Photo:
                    return g.photo.value_or(QString());
                case Address:
                    return g.address.value_or(QString());
                }
                return QString();
            },
            [](const AlltourGuide &g) { return g.id; },
            [](const AlltourGuide &g) -> std::optional<PageDescriptor> {
                // A guide without an id gets no edit target. Otherwise the whole record, not just
                // its id, travels as the page's argument.
                if (!g.id)
                    return std::nullopt;
                return PageDescriptor {
                    QStringLiteral("UpdateTourGuidePage"), QVariant::fromValue(g)};
            });
    };
    o.load = [holder](
                 crud::Completion done) { holder->toureguide(crud::okOnSuccess(std::move(done))); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletetoureguide(id, page);
    };
    return o;
}

void AllTourGuidepage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
