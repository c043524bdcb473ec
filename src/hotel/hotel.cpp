#include "hotel/hotel.h"

#include "hotel/hotelsetup.h"
#include "ui/pagetable.h"

void initHotel()
{
    registerHotelSetupPages();
}
