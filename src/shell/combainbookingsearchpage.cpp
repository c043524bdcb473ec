#include "shell/combainbookingsearchpage.h"

#include "shell/homesearchprovider.h"

Combainbookingsearchpage::Combainbookingsearchpage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Combaine Booking Search"), startText, endText, false, parent)
{
    startSearch([this] { search_->getcombainbookinghistory(this->startText(), this->endText()); });
    follow();
}

SearchResultPage::Rows Combainbookingsearchpage::rows() const
{
    return rowsOf(search_->combined());
}
