/*
 * Runs the combined booking history search for the page's date range and takes its rows from the
 * holder's combined list.
 */
#include "shell/combainbookingsearchpage.h"

#include "shell/homesearchprovider.h"

Combainbookingsearchpage::Combainbookingsearchpage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Combaine Booking Search"), startText, endText, false, parent)
{
    startSearch([this](crud::Completion done) {
        search_->getcombainbookinghistory(this->startText(), this->endText(), std::move(done));
    });
    follow();
}

SearchResultPage::Rows Combainbookingsearchpage::rows() const
{
    return rowsOf(search_->combined());
}
