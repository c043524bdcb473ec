#include "shell/brinmoorbookingsearchpage.h"

#include "core/console.h"
#include "shell/homesearchprovider.h"

Brinmoorbookingsearchpage::Brinmoorbookingsearchpage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Brinmoor Booking Search"), startText, endText, true, parent)
{
    search_->getbrinmoorsearch(startText, endText);
    follow();
}

SearchResultPage::Rows Brinmoorbookingsearchpage::rows() const
{
    return rowsOf(search_->onlineBooking());
}

void Brinmoorbookingsearchpage::aboutToRefresh()
{
    console() << "Brinmoor";
}
