#include "ui/listpage.h"

#include "core/changenotifier.h"
#include "core/console.h"
#include "core/json.h"
#include "ui/alert.h"
#include "ui/checkingmark.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetitlebar.h"
#include "ui/scrollbars.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ListPage::ListPage(Options options, QWidget *parent)
    : QWidget(parent)
    , options_(std::move(options))
    , tableStack_(new QStackedWidget)
    , spinner_(new Spinner)
    , titleBar_(new PageTitleBar(options_.title, options_.backArrow))
    , table_(new DataTable)
    , emptyLabel_(new QLabel(options_.emptyText))
    , checkingLine_(new QLabel(crud::checkingLineText()))
    , failure_(new LoadFailure(failureText()))
    , leftOut_(new LeftOutLine)
{
    // A list inside a form page (the services under their form) tells what its loads left out on
    // its own line; the form's line counts only the form's own look-ups.
    countLeftOutApart(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // While the list loads the spinner stands in the table's place, under the title bar (and
    // `top`), so that the page says at once which list is loading.
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    tableStack_->addWidget(spinnerPage);
    tableStack_->addWidget(table_);

    auto *content = new QWidget;
    layout->addWidget(content);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(10, 0, 10, 10);
    contentLayout->setSpacing(6);
    contentLayout->addWidget(titleBar_);
    titleBar_->setVisible(!options_.title.isEmpty());
    emptyLabel_->setTextFormat(Qt::PlainText);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    QPalette palette = emptyLabel_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    emptyLabel_->setPalette(palette);
    emptyLabel_->hide();
    checkingmark::styleLine(checkingLine_);
    checkingLine_->hide();
    failure_->hide();
    connect(failure_, &LoadFailure::reloadClicked, this, [this] {
        startLoad(true);
        rebuild();
    });
    if (options_.pageScrolls) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        styleScrollBars(scroll);
        auto *inner = new QWidget;
        auto *innerLayout = new QVBoxLayout(inner);
        innerLayout->setContentsMargins(0, 0, 0, 0);
        innerLayout->setSpacing(6);
        if (options_.top)
            innerLayout->addWidget(options_.top);
        innerLayout->addWidget(checkingLine_);
        innerLayout->addWidget(leftOut_);
        innerLayout->addWidget(tableStack_);
        innerLayout->addWidget(emptyLabel_);
        innerLayout->addWidget(failure_);
        innerLayout->addStretch(1);
        scroll->setWidget(inner);
        // (setWidget turns the background on; the frame's picture shows through instead.)
        scroll->viewport()->setAutoFillBackground(false);
        inner->setAutoFillBackground(false);
        contentLayout->addWidget(scroll, 1);
        table_->setShowsAllRows(true);
    } else {
        if (options_.top)
            contentLayout->addWidget(options_.top);
        contentLayout->addWidget(checkingLine_);
        contentLayout->addWidget(leftOut_);
        contentLayout->addWidget(tableStack_, 1);
        contentLayout->addWidget(emptyLabel_, 1);
        contentLayout->addWidget(failure_, 1);
    }

    table_->setColumns(options_.headers, options_.actions);
    table_->setStriped(options_.striped);
    table_->setHeaderColor(options_.headerColor);
    if (options_.rowHeight > 0)
        table_->setDefaultRowHeight(options_.rowHeight);
    table_->setScrolling(options_.scrolling);
    table_->setDragScrolling(options_.dragScrolling);
    table_->tableModel()->setActionCells([this](int row) {
        ActionCell cell;
        cell.shown = offersActions(row);
        if (cell.shown && rows_.busy)
            cell.busy = rows_.busy(row);
        if (cell.shown && rows_.actionText)
            cell.text = rows_.actionText(row);
        return cell;
    });
    // A delete that sends without asking is for the mouse only.
    table_->setDeleteKey(options_.confirmDelete);
    connect(table_, &DataTable::editClicked, this, &ListPage::editRow);
    connect(table_, &DataTable::deleteClicked, this, [this](int row) {
        if (options_.confirmDelete)
            deleteRow(row);
        else
            actOnRow(row, TableAction::Delete);
    });
    connect(table_, &DataTable::viewClicked, this, &ListPage::viewRow);
    // The buttons with a meaning of the page's own (the reviews' status button).
    connect(table_, &DataTable::actionClicked, this, [this](int row, TableAction action) {
        if (action == TableAction::Text)
            actOnRow(row, action);
    });

    if (options_.holder)
        listen(options_.holder, this, [this] { rebuild(); });

    startLoad(true);
    rebuild();
}

QString ListPage::failureText()
{
    return QStringLiteral("The list could not be loaded.");
}

void ListPage::startLoad(bool spinner, crud::Completion done)
{
    if (!options_.load) {
        checking_ = false;
        if (done)
            done(false);
        return;
    }
    const auto load = loads_.take(QStringLiteral("list"));
    // Until the page's own load ends it says so, whatever the holder holds meanwhile (an earlier
    // visit's list, or none yet): an empty table only when the service answered one.
    if (spinner)
        loading_ = true;
    options_.load(crud::guarded(this, [this, load, done](crud::Ended ended) {
        const bool ok = ended;
        if (loads_.isNewest(load)) { // else a newer load tells how the list stands
            loading_ = false;
            checking_ = false;
            failed_ = !ok;
            // (The completion runs while the reply that answers it is taken.)
            replyLeftOut_ = ok ? recordsLeftOut() : 0;
            rebuild();
        }
        if (done)
            done(ended);
    }));
}

ListPage::Options ListPage::plainList()
{
    Options o;
    o.striped = false;
    o.deleteFlow = DeleteFlow::ClosesAtOnce;
    return o;
}

void ListPage::reload()
{
    checking_ = false;
    startLoad(false);
    rebuild();
}

void ListPage::recheck(crud::Completion done)
{
    checking_ = true;
    startLoad(false, std::move(done));
    rebuild();
}

bool ListPage::isBusy() const
{
    return loading_ || (options_.holderBusy && options_.holderBusy());
}

bool ListPage::offersActions(int row) const
{
    return !rows_.id || rows_.id(row).has_value();
}

ListPage::Rows ListPage::rowsWithId(Rows rows, QList<int> *withoutId)
{
    withoutId->clear();
    std::function<bool(int)> hasId = rows.hasId;
    if (!hasId && rows.id)
        hasId = [id = rows.id](int row) { return id(row).has_value(); };
    if (!hasId)
        return rows;
    for (int row = 0; row < rows.count; ++row) {
        if (!hasId(row))
            withoutId->append(row);
    }
    if (withoutId->isEmpty())
        return rows;
    QList<int> at;
    at.reserve(rows.count - withoutId->size());
    for (int row = 0, next = 0; row < rows.count; ++row) {
        if (next < withoutId->size() && withoutId->at(next) == row)
            ++next;
        else
            at.append(row);
    }
    // The table's rows are the kept ones; each function is asked about the row's place in the
    // holder's list.
    const auto kept = [&at]<class R, class... More>(const std::function<R(int, More...)> &f) {
        if (!f)
            return f;
        return std::function<R(int, More...)>([at, f](int row, More... more) {
            return row >= 0 && row < at.size() ? f(at.at(row), more...) : R {};
        });
    };
    return {.count = int(at.size()),
        .hasId = [](int) { return true; },
        .cell = kept(rows.cell),
        .id = kept(rows.id),
        .edit = kept(rows.edit),
        .view = kept(rows.view),
        .actionText = kept(rows.actionText),
        .busy = kept(rows.busy)};
}

void ListPage::rebuild()
{
    const bool busy = isBusy();
    tableStack_->setCurrentIndex(busy ? 0 : 1);
    const Rows all = options_.rows ? options_.rows() : Rows {};
    QList<int> withoutId;
    rows_ = rowsWithId(all, &withoutId);
    if (withoutId != withoutId_) {
        for (const int row : std::as_const(withoutId))
            console() << QStringLiteral("list row %1 of %2 left out: it has no id")
                             .arg(row + 1)
                             .arg(all.count);
        withoutId_ = withoutId;
    }
    leftOut_->setCount(replyLeftOut_ + int(withoutId_.size()));
    table_->setRowSource(
        rows_.count, rows_.cell ? rows_.cell : [](int, int) { return QString(); });
    // (While loading, the spinner keeps its place whatever the old list held.)
    const bool failed = !busy && failed_;
    const bool empty = !busy && !failed && rows_.count == 0 && !options_.emptyText.isEmpty();
    tableStack_->setVisible(!empty && !failed);
    // Rows a change may have altered are no longer current: greyed, and not to be acted on, until
    // the service says what it holds.
    checkingLine_->setVisible(checking_ && !busy);
    table_->setEnabled(!checking_);
    checkingmark::grey(table_, checking_);
    leftOut_->setVisible(!busy && !failed && leftOut_->count() > 0);
    emptyLabel_->setVisible(empty);
    failure_->setVisible(failed);
}

void ListPage::refreshActions()
{
    table_->tableModel()->refreshActionCells();
}

void ListPage::actOnRow(int row, TableAction action)
{
    const std::optional<qint64> id = rows_.id ? rows_.id(row) : std::nullopt;
    if (!id) {
        console() << "this row has no id to act on";
        return;
    }
    rowAction(row, *id, action);
}

void ListPage::rowAction(int, qint64, TableAction) { }

void ListPage::editRow(int row)
{
    if (options_.editsInPlace) {
        if (row < 0 || row >= rows_.count || !offersActions(row)) {
            console() << "this row has no id to edit";
            return;
        }
        openEditor(row);
        return;
    }
    const std::optional<PageDescriptor> page = rows_.edit ? rows_.edit(row) : std::nullopt;
    if (!page) {
        console() << "this row has no id to edit";
        return;
    }
    redirectInner(*page);
}

void ListPage::deleteRow(int row)
{
    const std::optional<qint64> id = rows_.id ? rows_.id(row) : std::nullopt;
    if (!id || !options_.remove) {
        console() << "this row has no id to delete";
        return;
    }
    const auto remove = options_.remove;
    const qint64 recordId = *id;
    QPointer<ListPage> self(this);
    if (options_.deleteFlow == DeleteFlow::ClosesAtOnce) {
        showDeleteAlert(this, [remove, recordId, self](Alert *alert) {
            if (self)
                remove(recordId, self, {});
            alert->close();
        });
        return;
    }
    std::function<void(crud::Ended)> afterDelete;
    if (options_.reloadAfterDelete) {
        afterDelete = [self](crud::Ended ended) {
            if (!self)
                return;
            // A delete that may have been carried out, though nobody can tell: the rows are
            // checked, not shown as they were.
            if (ended.outcome() == crud::Outcome::Unknown)
                self->recheck();
            else
                self->reload();
        };
    }
    crud::confirmDelete(
        this, [remove, recordId, self](crud::Completion done) { remove(recordId, self, done); },
        std::move(afterDelete));
}

void ListPage::viewRow(int row)
{
    const std::optional<PageDescriptor> page = rows_.view ? rows_.view(row) : std::nullopt;
    if (!page) {
        console() << "this row has nothing to view";
        return;
    }
    redirectInner(*page);
}
