#pragma once

// Registers the hall pages under the menu's names: "HallCategoryPage", "NewHallPage",
// "Allhallpage", "UpdateHallPage" (argument: the hall::Hall it edits), "NewHallRentPage",
// "Allhallrentpage", "UpdateHallRentPage" (argument: the hallrent::AllHAllrent it edits),
// "NewHallBookingPage", "Allhallbookingpage". The holders (HAllProvider, HAllcategoryProvider,
// HallrentProvider, HallbookingProvider) are created on first use.
void initHall();
