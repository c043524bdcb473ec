/*
 * Selects the free rooms; the caption list stays empty.
 */
#include "booking/availableroompage.h"

AvailableroomPage::AvailableroomPage(QWidget *parent)
    : RoomTilesTab(Selection::Available, {}, parent)
{
}
