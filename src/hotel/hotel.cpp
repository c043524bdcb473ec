/*
 * Runs both page registrations of the hotel area, setup pages before staff pages.
 */
#include "hotel/hotel.h"

#include "hotel/hotelsetup.h"
#include "hotel/staffpages.h"
#include "ui/pagetable.h"

void initHotel()
{
    registerHotelSetupPages();
    registerStaffPages();
}
