#pragma once

#include "hotel/reviewshowpage.h"

// The guests' reviews of the rooms. After a status change the list is fetched again.
class RoomreviewShowPage : public ReviewShowPage {
    Q_OBJECT
public:
    explicit RoomreviewShowPage(QWidget *parent = nullptr)
        : ReviewShowPage(ReviewShowKind::room(), parent)
    {
    }
};
