#include "hotel/hotel.h"

#include "ui/pagetable.h"

void initHotel()
{
}
