/*
 * Drives one review table page for hotel and room reviews alike, with the differences packed into
 * a ReviewShowKind of texts and callbacks. The constructor turns the kind into ListPage options: a
 * fetch, and a builder of rows over the list in the registry's ReviewCategoryProvider. A click
 * arrives in rowAction, which marks the button in the running set, sends the request through the
 * kind and unmarks it on completion. Page and row builder share that set.
 */
#include "hotel/reviewshowpage.h"

#include "core/registry.h"
#include "hotel/reviewcategoryprovider.h"

#include <QPointer>

namespace {

ReviewCategoryProvider *reviewHolder()
{
    return Registry::instance().get<ReviewCategoryProvider>();
}

// The values are table column indexes and must keep the order of the headers in options().
enum ReviewShowColumn { NameColumn, HotelIdColumn, ReviewColumn, StatusColumn };

// A review without a status compares unequal to "0" and therefore counts as approved.
bool notApproved(const std::optional<QString> &status)
{
    return status == QStringLiteral("0");
}

// The closures keep their own copy of the list, so a row number goes on meaning the same review
// after the holder has loaded a new list.
template <class Review>
ListPage::Rows reviewRows(
    const QList<Review> &list, std::function<bool(qint64 id, TableAction action)> busy)
{
    ListPage::Rows rows = ListPage::rowsOf(
        list,
        [](const Review &r, int column) {
            switch (column) {
            case NameColumn:
                return r.name.value_or(QString());
            case HotelIdColumn:
                return r.hotelId.value_or(QString());
            case ReviewColumn:
                return r.review.value_or(QString());
            case StatusColumn:
                return notApproved(r.status) ? QStringLiteral("Not Approved")
                                             : QStringLiteral("Approved");
            }
            return QString();
        },
        [](const Review &r) { return r.id; },
        [](const Review &) -> std::optional<PageDescriptor> { return std::nullopt; });
    // The text doubles as the command: rowAction compares it with "Active" to choose the status to
    // send, so both places must change together.
    rows.actionText = [list](int row) {
        if (row < 0 || row >= list.size())
            return QString();
        return notApproved(list.at(row).status) ? QStringLiteral("Active")
                                                : QStringLiteral("Deactivate");
    };
    rows.busy = [list, busy](int row) {
        QList<TableAction> out;
        // Without an id there is no key to look up, and reading the empty optional below would be
        // undefined. For id 7 with just its delete running, the result is Delete alone.
        if (row < 0 || row >= list.size() || !list.at(row).id)
            return out;
        for (TableAction action : {TableAction::Text, TableAction::Delete}) {
            if (busy(*list.at(row).id, action))
                out.append(action);
        }
        return out;
    };
    return rows;
}

ReviewShowKind makeHotelShow()
{
    ReviewShowKind kind;
    kind.title = QStringLiteral("Hotel Review Show");
    kind.emptyText = QStringLiteral("No Review Available");
    kind.rows = [](auto busy) { return reviewRows(reviewHolder()->hotelreviews(), busy); };
    kind.fetch = [](crud::Completion done) { reviewHolder()->gethotelallreviewshow(done); };
    kind.statuschange = [](const QString &status, qint64 id, QWidget *page, crud::Completion done) {
        reviewHolder()->hotelreviewstatuschange(status, id, page, done);
    };
    kind.remove = [](qint64 id, QWidget *page, crud::Completion done) {
        reviewHolder()->detelehotelreviewshow(id, page, done);
    };
    return kind;
}

ReviewShowKind makeRoomShow()
{
    ReviewShowKind kind;
    kind.title = QStringLiteral("Room Review Show");
    kind.emptyText = QStringLiteral("No Data Available");
    kind.reloadAfterStatus = true;
    kind.rows = [](auto busy) { return reviewRows(reviewHolder()->roomreviews(), busy); };
    kind.fetch = [](crud::Completion done) { reviewHolder()->getroomreviewshow(done); };
    kind.statuschange = [](const QString &status, qint64 id, QWidget *page, crud::Completion done) {
        reviewHolder()->roomreviewstatuschangte(status, id, page, done);
    };
    kind.remove = [](qint64 id, QWidget *page, crud::Completion done) {
        reviewHolder()->deteleroomreviewsahow(id, page, done);
    };
    return kind;
}

} // namespace

const ReviewShowKind &ReviewShowKind::hotel()
{
    // Built on the first call and kept until the program ends, which the pages rely on: they store
    // a reference to the kind, not a copy.
    static const ReviewShowKind kind = makeHotelShow();
    return kind;
}

const ReviewShowKind &ReviewShowKind::room()
{
    static const ReviewShowKind kind = makeRoomShow();
    return kind;
}

// The set is made ahead of the ListPage base, because the base's options already need it while the
// member running_ does not exist yet.
ReviewShowPage::ReviewShowPage(const ReviewShowKind &kind, QWidget *parent)
    : ReviewShowPage(kind, std::make_shared<Running>(), parent)
{
}

ReviewShowPage::ReviewShowPage(
    const ReviewShowKind &kind, std::shared_ptr<Running> running, QWidget *parent)
    : ListPage(options(kind, running), parent)
    , kind_(kind)
    , running_(std::move(running))
{
}

ListPage::Options ReviewShowPage::options(
    const ReviewShowKind &kind, const std::shared_ptr<Running> &running)
{
    Options o;
    o.title = kind.title;
    o.headers = {QStringLiteral("Name"), QStringLiteral("Hotel Id"), QStringLiteral("Review"),
        QStringLiteral("Status")};
    o.actions = {TableAction::Text, TableAction::Delete};
    o.striped = false;
    o.emptyText = kind.emptyText;
    o.holder = reviewHolder();
    o.confirmDelete = false;
    o.rows = [rows = kind.rows, running] {
        return rows([running](qint64 id, TableAction action) {
            return running->contains({id, int(action)});
        });
    };
    o.load = [fetch = kind.fetch](crud::Completion done) { fetch(std::move(done)); };
    return o;
}

void ReviewShowPage::rowAction(int row, qint64 id, TableAction action)
{
    const QPair<qint64, int> key {id, int(action)};
    // A second click on a button whose request runs is dropped. The key includes the action, so a
    // running delete of review 7 does not block its status change.
    if (running_->contains(key))
        return;
    running_->insert(key);
    refreshActions();
    auto finish = crud::guarded(this, [this, key](bool) {
        running_->remove(key);
        refreshActions();
    });
    if (action == TableAction::Delete) {
        kind_.remove(id, this, finish);
        return;
    }
    // "Active" approves (status "1"); "Deactivate" withdraws (status "0").
    const QString status = currentRows().actionText(row) == QStringLiteral("Active")
        ? QStringLiteral("1")
        : QStringLiteral("0");
    // finish comes first so that the button is released for either kind. The guard is then tested
    // before a member is read, since the page may be gone when the reply arrives.
    kind_.statuschange(
        status, id, this, [this, finish, guard = QPointer<QObject>(this)](crud::Ended ended) {
            finish(ended);
            if (!guard || !kind_.reloadAfterStatus)
                return;
            // A status that may have been set, though nobody can tell: the rows are checked.
            if (ended.outcome() == crud::Outcome::Unknown)
                recheck();
            else
                refreshdata();
        });
}
