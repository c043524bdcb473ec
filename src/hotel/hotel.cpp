#include "hotel/hotel.h"

#include "hotel/staffpages.h"
#include "ui/pagetable.h"

void initHotel()
{
    registerStaffPages();
}
