#include "rooms/customroomfacility.h"
