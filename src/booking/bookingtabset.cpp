#include "booking/bookingtabset.h"

#include "booking/bookinginfoupdateprovider.h"
#include "core/registry.h"
#include "ui/crud.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/tabbarlook.h"
#include "ui/theme.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

BookingTabSet::BookingTabSet(qint64 bookingId, const Options &options, QWidget *parent)
    : QWidget(parent)
    , bookingId_(bookingId)
    , options_(options)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
    , titleBar_(new PageTitleBar(QString(), true))
    , tabBar_(new QTabBar)
    , stack_(new QStackedWidget)
    , spinner_(new Spinner)
    , failure_(new LoadFailure(QStringLiteral("Booking could not be loaded")))
    , tabsArea_(new QWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar_->setFixedHeight(30);
    layout->addWidget(titleBar_);
    // The tab bar belongs to the header: it stays above the spinner and the failure line too.
    layout->addWidget(tabBar_);

    for (const Tab &tab : options_.tabs)
        tabBar_->addTab(tab.title);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setDrawBase(false);
    tabBar_->setDocumentMode(true);
    tabbarlook::apply(tabBar_, options_.labelPadding, options_.labelPadding + 14);
    tabBar_->setCurrentIndex(options_.firstTab);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage);

    stack_->addWidget(failure_);
    connect(failure_, &LoadFailure::reloadClicked, this, &BookingTabSet::loadingdata);

    auto *tabsLayout = new QVBoxLayout(tabsArea_);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->setSpacing(0);
    pageLayout_ = new QVBoxLayout;
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    tabsLayout->addLayout(pageLayout_, 1);
    stack_->addWidget(tabsArea_);
    layout->addWidget(stack_, 1);

    connect(tabBar_, &QTabBar::currentChanged, this, &BookingTabSet::showTab);
    listen(holder_, this, [this] { refresh(); });

    // A photo picked for an earlier booking is not this guest's.
    holder_->dropPhoto();
    loadingdata();
    holder_->getallbanktype();
}

void BookingTabSet::loadingdata()
{
    loading_ = true;
    refresh();
    holder_->bookinginfoedit(QString::number(bookingId_), crud::guarded(this, [this](bool) {
        loading_ = false;
        refresh();
    }));
}

bool BookingTabSet::isLoading() const
{
    return loading_ || holder_->reloadingFor(bookingId_);
}

void BookingTabSet::refresh()
{
    // The tabs choose among the booking's pages: while none shows (loading, or failed) the bar
    // takes no keys, so a failed load opens on "Reload", as every failed page does.
    tabBar_->setEnabled(!isLoading() && holder_->recordFor(bookingId_));
    if (isLoading()) {
        // The page shown stays behind the spinner, out of reach, with what was typed into it.
        stack_->setCurrentIndex(0);
        return;
    }
    if (!holder_->recordFor(bookingId_)) {
        // Nothing of another booking may show: the tabs go with the record they were built from.
        delete page_;
        stack_->setCurrentWidget(failure_);
        return;
    }
    stack_->setCurrentWidget(tabsArea_);
    if (!page_)
        showTab(tabBar_->currentIndex());
}

void BookingTabSet::showTab(int index)
{
    delete page_;
    const std::optional<bookingroominfo::BookingInfo> record = holder_->recordFor(bookingId_);
    if (isLoading() || !record || index < 0 || index >= options_.tabs.size())
        return;
    page_ = options_.tabs.at(index).page(*record, bookingId_);
    pageLayout_->addWidget(page_, 1);
}

QWidget *BookingTabSet::outcomeOwner(QWidget *tabPage)
{
    for (QWidget *w = tabPage; w; w = w->parentWidget()) {
        if (auto *set = qobject_cast<BookingTabSet *>(w))
            return set;
    }
    return tabPage;
}
