/*
 * Selects every room and sets the two booked-room captions.
 */
#include "booking/allroomdata.h"

Allroomdata::Allroomdata(QWidget *parent)
    : RoomTilesTab(Selection::All, {QStringLiteral("Update Now"), QStringLiteral("Check Out")},
        parent)
{
}
