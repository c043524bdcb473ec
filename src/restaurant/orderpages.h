#pragma once

class PageTable;

// Registers the order pages: "NewOrderPage", "AllOrderPage" and "OrderDetailsPage" (with the
// order's id).
void registerOrderPages(PageTable &pages);
