#include "shell/resturenthistorysearchpage.h"

#include "shell/homesearchprovider.h"

ResturentHistorySearchPage::ResturentHistorySearchPage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Resturent Search"), startText, endText, false, parent)
{
    startSearch([this] { search_->getresturenthistory(this->startText(), this->endText()); });
    follow();
}

SearchResultPage::Rows ResturentHistorySearchPage::rows() const
{
    return rowsOf(search_->restaurant());
}
