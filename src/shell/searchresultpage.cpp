/*
 * Turns the state of the search holder into one of four stacked contents. A subclass constructor
 * calls startSearch and then follow(); from there each notification of the holder runs refresh(),
 * which picks the content and gets the rows through the subclass's rows(). The search's own
 * completion feeds just the line of left-out rows, so the choice of content rests on the holder
 * alone.
 */
#include "shell/searchresultpage.h"

#include "core/registry.h"
#include "shell/homesearchprovider.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/moneylabel.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

const QStringList &SearchResultPage::columns()
{
    static const QStringList names = {
        QStringLiteral("Name"),
        QStringLiteral("Email"),
        QStringLiteral("Phone"),
        QStringLiteral("Address"),
        QStringLiteral("Room"),
        QStringLiteral("Adult"),
        QStringLiteral("Children"),
        QStringLiteral("Total"),
    };
    return names;
}

// An absent number reads "null", but a zero is a present value and reads "0".
QString SearchResultPage::cellText(const homesearch::SearchRow &row, int column)
{
    auto number = [](const std::optional<qint64> &v) {
        return v ? QString::number(*v) : QStringLiteral("null");
    };
    // The case numbers are positions in columns(), so a column moved or added there must be
    // matched here. A total of 1500 gives "1500" in column 7; a column past 7 gives an empty text.
    switch (column) {
    case 0:
        return row.name.value_or(QString());
    case 1:
        return row.email.value_or(QString());
    case 2:
        return row.phone.value_or(QString());
    case 3:
        return row.address.value_or(QString());
    case 4:
        return number(row.room);
    case 5:
        return number(row.adult);
    case 6:
        return number(row.children);
    case 7:
        return number(row.total);
    }
    return {};
}

// Builds the widgets but neither searches nor refreshes: rows() is pure virtual, and a call from
// this constructor would not reach the subclass. The subclass's own constructor does both
// afterwards.
SearchResultPage::SearchResultPage(const QString &title, const QString &startText,
    const QString &endText, bool withFooter, QWidget *parent)
    : QWidget(parent)
    , search_(Registry::instance().get<HomeSearchProvider>())
    , startText_(startText)
    , endText_(endText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_ = new PageTitleBar(title, false, this);
    layout->addWidget(title_);

    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);

    // The spinner sits in a page of its own because the stack stretches its current widget over
    // the whole area; the layout keeps the spinner centred. As the first page added, it is also
    // the current one until the first refresh.
    spinnerPage_ = new QWidget(stack_);
    auto *spinnerLayout = new QVBoxLayout(spinnerPage_);
    spinner_ = new Spinner(spinnerPage_);
    spinner_->setDiameter(20);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage_);

    empty_ = new QLabel(QStringLiteral("No Data Available"), stack_);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setStyleSheet(QStringLiteral("color: white;"));
    stack_->addWidget(empty_);

    failure_ = new LoadFailure(failureText(), stack_);
    stack_->addWidget(failure_);
    // searchAgain_ is empty until startSearch has run, and calling an empty std::function throws.
    connect(failure_, &LoadFailure::reloadClicked, this, [this] {
        if (searchAgain_)
            searchAgain_();
    });

    tablePage_ = new QWidget(stack_);
    auto *tableLayout = new QVBoxLayout(tablePage_);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    // Over the table, shown with it: a failed search shows its failure line and no count.
    leftOut_ = new LeftOutLine(tablePage_);
    leftOut_->setContentsMargins(10, 6, 10, 6);
    tableLayout->addWidget(leftOut_);
    table_ = new DataTable(tablePage_);
    table_->setColumns(columns(), {});
    table_->setStriped(true);
    table_->setScrolling(Qt::Horizontal);
    table_->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 120); border-radius: 2px;"
        " min-height: 20px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
        "QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 120); border-radius: 4px;"
        " min-width: 20px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
    tableLayout->addWidget(table_, 1);

    // Without a footer, footer_ and both labels stay null; refresh() tests footer_ before it
    // touches the labels.
    if (withFooter) {
        footer_ = new QWidget(tablePage_);
        footer_->setObjectName(QStringLiteral("searchFooter"));
        footer_->setAttribute(Qt::WA_StyledBackground);
        // The object name in the selector keeps the grey background to the footer itself, so its
        // child widgets do not take it over.
        footer_->setStyleSheet(QStringLiteral("#searchFooter { background: #E0E0E0; }"
                                              "QLabel { color: rgba(0, 0, 0, 222); }"));
        auto *footerLayout = new QHBoxLayout(footer_);
        footerLayout->setContentsMargins(0, 0, 0, 0);
        auto footerLabel = [this](const QString &prefix) {
            auto *label = new MoneyLabel(prefix, footer_);
            label->setContentsMargins(10, 10, 10, 10);
            QFont font = label->font();
            font.setPixelSize(20);
            label->setFont(font);
            return label;
        };
        totalLabel_ = footerLabel(QStringLiteral("Total: \u09F3"));
        commissionLabel_ = footerLabel(QStringLiteral("Comission: \u09F3"));
        footerLayout->addWidget(totalLabel_);
        footerLayout->addStretch(1);
        footerLayout->addWidget(commissionLabel_);
        tableLayout->addWidget(footer_);
    }
    stack_->addWidget(tablePage_);
}

// The spinner and the table sit inside wrapper pages, so those two are unwrapped to the inner
// widget; the failure line and the empty notice are stack pages themselves.
QWidget *SearchResultPage::currentContent() const
{
    QWidget *current = stack_->currentWidget();
    if (current == spinnerPage_)
        return spinner_;
    if (current == tablePage_)
        return table_;
    return current;
}

QString SearchResultPage::failureText()
{
    return QStringLiteral("The search results could not be loaded.");
}

// The search is stored before its first run, so "Reload" repeats the same call, and each run hands
// it a newly made completion.
void SearchResultPage::startSearch(std::function<void(crud::Completion done)> search)
{
    // The holder completes only the newest search, the page's last.
    searchAgain_ = [this, search = std::move(search)] {
        search(crud::guarded(this, [this](bool found) { leftOut_->countReply(found); }));
    };
    searchAgain_();
}

void SearchResultPage::follow()
{
    listen(search_, this, [this] { refresh(); });
    // Shows the state the holder already has, without waiting for a notification. This can reach
    // rows(), so follow() belongs in the subclass's constructor, where the override is in place.
    refresh();
}

void SearchResultPage::refresh()
{
    // Comes before the early returns, so the hook runs whichever content is chosen.
    aboutToRefresh();
    // Loading is tested before failure, so a failure still recorded from an earlier search cannot
    // hide the spinner. The table keeps its old rows behind the spinner.
    if (search_->loading()) {
        stack_->setCurrentWidget(spinnerPage_);
        return;
    }
    if (search_->failed()) {
        table_->setRowSource(0, {});
        stack_->setCurrentWidget(failure_);
        return;
    }
    shown_ = rows();
    if (shown_.count == 0) {
        table_->setRowSource(0, {});
        stack_->setCurrentWidget(empty_);
        return;
    }
    // The table's function captures this copy, whose `at` holds the list, so the row references it
    // reads stay valid after shown_ is replaced.
    const Rows rows = shown_;
    table_->setRowSource(
        rows.count, [rows](int row, int column) { return cellText(rows.at(row), column); });
    if (footer_) {
        // An absent commission reads "null", as an absent number does in a cell.
        const std::optional<Money> &commission = search_->commissionAmount();
        totalLabel_->setAmount(search_->total().text());
        commissionLabel_->setAmount(commission ? commission->text() : QStringLiteral("null"));
    }
    stack_->setCurrentWidget(tablePage_);
}
