/*
 * Selects the booked rooms and sets their two captions.
 */
#include "booking/bookedroompage.h"

BookedRoomPage::BookedRoomPage(QWidget *parent)
    : RoomTilesTab(Selection::Booked, {QStringLiteral("Update now"), QStringLiteral("Check out")},
        parent)
{
}
