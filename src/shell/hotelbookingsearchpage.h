#pragma once

#include "shell/searchresultpage.h"

// The dashboard's result page for the hotel's own bookings, over the range the dashboard passed.
class HotelBookingSearchPage : public SearchResultPage {
    Q_OBJECT
public:
    HotelBookingSearchPage(
        const QString &startText, const QString &endText, QWidget *parent = nullptr);

private:
    Rows rows() const override;
};
