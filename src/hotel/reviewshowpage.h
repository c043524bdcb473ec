#pragma once

// The page of one kind of guest reviews, hotel or room: the title, then either the empty-list
// text or an unstriped table "Name", "Hotel Id", "Review", "Status", "Action" that scrolls
// sideways and down. "Action" holds "Active" (a review not approved, status "0") or "Deactivate"
// (any other status), which sends the other status, and the delete icon, which deletes at once.
// A button stands as a spinner while its request runs; a review without an id offers none.

#include "ui/crud.h"
#include "ui/listpage.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

struct ReviewShowKind {
    QString title;
    QString emptyText;
    // Whether the list is fetched again once a status change has completed.
    bool reloadAfterStatus = false;
    // The rows over the holder's list; busy(id, action) tells which buttons wait for a reply.
    std::function<ListPage::Rows(std::function<bool(qint64 id, TableAction action)> busy)> rows;
    std::function<void(crud::Completion)> fetch;
    std::function<void(const QString &status, qint64 id, QWidget *page, crud::Completion)>
        statuschange;
    std::function<void(qint64 id, QWidget *page, crud::Completion)> remove;

    static const ReviewShowKind &hotel();
    static const ReviewShowKind &room();
};

class ReviewShowPage : public ListPage {
    Q_OBJECT
public:
    // Fetches the kind's list again, without the page's spinner.
    void refreshdata() { reload(); }

protected:
    ReviewShowPage(const ReviewShowKind &kind, QWidget *parent = nullptr);

private:
    // The buttons whose request runs, as (review id, action).
    using Running = QSet<QPair<qint64, int>>;

    ReviewShowPage(const ReviewShowKind &kind, std::shared_ptr<Running> running, QWidget *parent);
    static Options options(const ReviewShowKind &kind, const std::shared_ptr<Running> &running);
    void rowAction(int row, qint64 id, TableAction action) override;

    const ReviewShowKind &kind_;
    std::shared_ptr<Running> running_;
};
