#pragma once

#include "booking/roomtilestab.h"

// The board's "Available" tab: the free rooms, with "Check In" and "Check details".
class AvailableroomPage : public RoomTilesTab {
    Q_OBJECT
public:
    explicit AvailableroomPage(QWidget *parent = nullptr);
};
