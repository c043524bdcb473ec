#pragma once

// Registers the pages of the room rents: "AllroomRentPage", "NewRoomrentsPage" and
// "EditRoomrentsPage" (argument: the rent's id as an integer). Its state holders (Allroomrent,
// NewRoomrentProvider) are created by the registry on first use.
void initRoomRents();
