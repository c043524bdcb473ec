#pragma once

// Every area of the program registers its pages and state holders here, in the order the program
// starts them; the start-up benchmark runs the same list, so that it times what the program does.

#include "accounts/accounts.h"
#include "booking/booking.h"
#include "gym/gymmanagement.h"
#include "hall/hallmanagement.h"
#include "hotel/hotel.h"
#include "parking/parkingmanagement.h"
#include "restaurant/restaurant.h"
#include "rooms/rooms.h"
#include "shell/shell.h"
#include "tour/tourmanagement.h"

inline void initAreas()
{
    initShell();
    initRooms();
    initBooking();
    initHotel();
    initAccounts();
    initRestaurant();
    initHall();
    initParking();
    initGym();
    initTour();
}
