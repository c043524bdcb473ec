/*
 * Shows the hotel's own bookings by handing the base page a search to run and the rows to show.
 */
#include "shell/hotelbookingsearchpage.h"

#include "shell/homesearchprovider.h"

HotelBookingSearchPage::HotelBookingSearchPage(
    const QString &startText, const QString &endText, QWidget *parent)
    : SearchResultPage(QStringLiteral("Hotel Booking Search"), startText, endText, false, parent)
{
    // `this->` is needed: the constructor's parameters hide the base's accessors of the same
    // names.
    startSearch([this](crud::Completion done) {
        search_->gethotelbookingsearch(this->startText(), this->endText(), std::move(done));
    });
    follow();
}

SearchResultPage::Rows HotelBookingSearchPage::rows() const
{
    return rowsOf(search_->hotelBooking());
}
