#pragma once

#include "booking/roomtilestab.h"

// The board's "All" tab: every room, free ones green with "Check In" and "Check details", booked
// ones red with "Update Now" and "Check Out".
class Allroomdata : public RoomTilesTab {
    Q_OBJECT
public:
    explicit Allroomdata(QWidget *parent = nullptr);
};
