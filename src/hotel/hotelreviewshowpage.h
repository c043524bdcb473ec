#pragma once

#include "hotel/reviewshowpage.h"

// The guests' reviews of the hotel. After a status change the row keeps its former status
// until the page opens again.
class HotelreviewShowPage : public ReviewShowPage {
    Q_OBJECT
public:
    explicit HotelreviewShowPage(QWidget *parent = nullptr)
        : ReviewShowPage(ReviewShowKind::hotel(), parent)
    {
    }
};
