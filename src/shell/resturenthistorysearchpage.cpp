/*
 * Starts a restaurant history search over the range it was given and shows the holder's restaurant
 * list, without a footer. startSearch comes before follow(), whose first refresh reads the
 * holder's state.
 */
#include "shell/resturenthistorysearchpage.h"

#include "shell/homesearchprovider.h"

ResturentHistorySearchPage::ResturentHistorySearchPage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Resturent Search"), startText, endText, false, parent)
{
    startSearch([this](crud::Completion done) {
        search_->getresturenthistory(this->startText(), this->endText(), std::move(done));
    });
    follow();
}

SearchResultPage::Rows ResturentHistorySearchPage::rows() const
{
    return rowsOf(search_->restaurant());
}
