/*
 * Presents a single optional record through the generic list page. The callbacks built in
 * options() read the record from the provider, fetch it and delete it. The provider holds the
 * data, so the page keeps no copy of its own.
 */
#include "booking/allbookingvatpage.h"

#include "booking/bookingvatprovider.h"
#include "core/registry.h"
#include "ui/pagecontrollerprovider.h"

using allbookingvat::Allbookingvat;

Allbookingvatpage::Allbookingvatpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

ListPage::Options Allbookingvatpage::options()
{
    auto *holder = Registry::instance().get<BookingvatProvider>();
    Options o;
    o.title = QStringLiteral("All Booking Vat");
    o.headers = {QStringLiteral("Vat")};
    o.striped = false;
    o.holder = holder;
    o.rows = [holder] {
        // The list page works on lists, so the optional record becomes a list of one row or none.
        QList<Allbookingvat> one;
        if (holder->bookingvat())
            one.append(*holder->bookingvat());
        return rowsOf(
            one,
            [](const Allbookingvat &r, int) {
                // The column is ignored because there is one header. A VAT of 0 shows as "0", an
                // absent one as an empty cell.
                return r.vat ? QString::number(*r.vat) : QString();
            },
            [](const Allbookingvat &r) { return r.id; },
            [](const Allbookingvat &r) -> std::optional<PageDescriptor> {
                if (!r.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("EditbookingvatPage"), QVariant::fromValue(r)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallbookingvat(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        // The completion is handed on, so the holder decides when the delete counts as finished.
        holder->bookingvatdelete(id, page, std::move(done));
    };
    return o;
}

void Allbookingvatpage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
