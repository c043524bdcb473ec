#include "ui/listpage.h"

#include "core/changenotifier.h"
#include "core/console.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

ListPage::ListPage(Options options, QWidget *parent)
    : QWidget(parent)
    , options_(std::move(options))
    , stack_(new QStackedWidget)
    , spinner_(new Spinner)
    , titleBar_(new PageTitleBar(options_.title, options_.backArrow))
    , table_(new DataTable)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(10, 0, 10, 10);
    contentLayout->setSpacing(6);
    contentLayout->addWidget(titleBar_);
    contentLayout->addWidget(table_, 1);
    stack_->addWidget(content);

    table_->setColumns(options_.headers, options_.actions);
    table_->setStriped(options_.striped);
    table_->setScrolling(options_.scrolling);
    connect(table_, &DataTable::editClicked, this, &ListPage::editRow);
    connect(table_, &DataTable::deleteClicked, this, &ListPage::deleteRow);

    if (options_.holder)
        listen(options_.holder, this, [this] { rebuild(); });

    if (options_.load) {
        if (!options_.holderBusy)
            loading_ = true;
        options_.load(crud::guarded(this, [this] {
            loading_ = false;
            rebuild();
        }));
    }
    rebuild();
}

void ListPage::reload()
{
    if (options_.load)
        options_.load(crud::guarded(this, [this] { rebuild(); }));
    rebuild();
}

bool ListPage::isBusy() const
{
    return options_.holderBusy ? options_.holderBusy() : loading_;
}

void ListPage::rebuild()
{
    stack_->setCurrentIndex(isBusy() ? 0 : 1);
    rows_ = options_.rows ? options_.rows() : Rows {};
    table_->setRowSource(
        rows_.count, rows_.cell ? rows_.cell : [](int, int) { return QString(); });
}

void ListPage::editRow(int row)
{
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
    crud::confirmDelete(
        this, [remove, recordId, self](crud::Completion done) { remove(recordId, self, done); },
        [self] {
            if (self)
                self->reload();
        });
}
