#pragma once

// Registers the hotel setup's pages (profile, house rules, services, discount periods, staff
// users, reviews) in the table of pages. Its state holders are created by the registry on first
// use.
void initHotel();
