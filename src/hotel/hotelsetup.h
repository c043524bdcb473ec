#pragma once

// Registers the pages of the hotel's own setup in the table of pages: "HotelProfilePage",
// "HotelRulesPage", "ServicesPage", "ServiceseditPage" (argument: the service record it edits),
// "AllhotelDiscountPAge", "NewDiscountPage" and "EditDiscountPage" (argument: the period's list
// row).
void registerHotelSetupPages();
