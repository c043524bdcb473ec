#pragma once

#include "booking/roomtilestab.h"

// The board's "Booked" tab: the rooms with a current booking, with "Update now" and "Check out".
class BookedRoomPage : public RoomTilesTab {
    Q_OBJECT
public:
    explicit BookedRoomPage(QWidget *parent = nullptr);
};
