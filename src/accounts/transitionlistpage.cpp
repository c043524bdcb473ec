/*
 * Configures the generic list page for one of the two ledgers. The constructor turns the kind into
 * a set of callbacks, and the base page gets its rows, its fetch and its delete through them. The
 * callbacks share one provider from the registry and choose its bank or mobile-money operation by
 * a single flag.
 */
#include "accounts/transitionlistpage.h"

#include "accounts/banktransitionprovider.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "ui/pagecontrollerprovider.h"

namespace {

// The rows of either ledger; `updatePage` is the page an edit opens with a copy of the entry.
template <class Entry> ListPage::Rows ledgerRows(const QList<Entry> &entries, QString updatePage)
{
    // Both record types go through this one template, so each must offer the same member names:
    // date, name, type, note, amount and id. The case numbers follow the order of the headers set
    // in listOptions.
    return ListPage::rowsOf(
        entries,
        [](const Entry &e, int column) {
            switch (column) {
            case 0:
                return isodate::unpadded(e.date);
            case 1:
                return e.name.value_or(QString());
            case 2:
                return e.type.value_or(QString());
            case 3:
                return e.note.value_or(QString());
            case 4:
                // An amount of 0 shows as "0"; an absent one leaves the cell empty.
                return e.amount ? QString::number(*e.amount) : QString();
            }
            return QString();
        },
        [](const Entry &e) { return e.id; },
        [updatePage](const Entry &e) -> std::optional<PageDescriptor> {
            // An entry without an id gives no page to open, since an update could not be addressed
            // to it.
            if (!e.id)
                return std::nullopt;
            return PageDescriptor {updatePage, QVariant::fromValue(e)};
        });
}

} // namespace

TransitionListPage::TransitionListPage(const TransitionKind &kind, QWidget *parent)
    : ListPage(listOptions(kind), parent)
{
}

ListPage::Options TransitionListPage::listOptions(const TransitionKind &kind)
{
    // Runs while the base class is still being constructed, which is why the function is static
    // and touches no member.
    auto *holder = Registry::instance().get<BanktransitionProvider>();
    const bool mobile = kind.mobile;
    Options o;
    o.title = kind.listTitle;
    o.headers = {QStringLiteral("Date"), QStringLiteral("Bank"), QStringLiteral("Type"),
        QStringLiteral("Discription"), QStringLiteral("Amount")};
    o.holder = holder;
    // The flag and the page name are captured by value, so the callbacks do not depend on how long
    // `kind` lives.
    o.rows = [holder, mobile, updatePage = kind.updatePage] {
        if (mobile)
            return ledgerRows(holder->mobiletransitionlist(), updatePage);
        return ledgerRows(holder->banktransitionlist(), updatePage);
    };
    // The spinner ends however the fetch ends, with a reply or without one.
    o.load = [holder, mobile](crud::Completion done) {
        if (mobile)
            holder->getallmobiletransition(std::move(done));
        else
            holder->getallbanktransition(std::move(done));
    };
    // The alert closes as soon as the delete is sent; the holder shows the outcome.
    o.remove = [holder, mobile](qint64 id, QWidget *page, crud::Completion done) {
        if (mobile)
            holder->deletemobilebanktransition(id, page);
        else
            holder->deletebanktransition(id, page);
        done(true);
    };
    // Completion is reported above before the outcome is known, so a reload at that moment could
    // still fetch the deleted row.
    o.reloadAfterDelete = false;
    return o;
}

void TransitionListPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
