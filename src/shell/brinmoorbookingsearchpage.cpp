/*
 * Runs the Brinmoor search for the page's date range and reads its rows from the search holder.
 */
#include "shell/brinmoorbookingsearchpage.h"

#include "core/console.h"
#include "shell/homesearchprovider.h"

Brinmoorbookingsearchpage::Brinmoorbookingsearchpage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Brinmoor Booking Search"), startText, endText, true, parent)
{
    startSearch([this](crud::Completion done) {
        // The bare names would mean the constructor's parameters, which this lambda does not
        // capture.
        search_->getbrinmoorsearch(this->startText(), this->endText(), std::move(done));
    });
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
