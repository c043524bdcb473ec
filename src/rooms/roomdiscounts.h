#pragma once

// Registers the pages of the room discounts: "Allroomdiscountpage", "NewRoomDiscountPage" and
// "UpdateRoomDiscountPage" (argument: the allromdiscount::Allroomdiscount row it edits; any other
// argument, or a row without an id, gives an inert page). Their state holder,
// RoomdiscountProvider, is created by the registry on first use.
void initRoomDiscounts();
