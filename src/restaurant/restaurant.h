#pragma once

// Registers the restaurant pages in the table of pages. Their state holders are created by the
// registry on first use.
void initRestaurant();
