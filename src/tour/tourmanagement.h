#pragma once

// Registers the tour pages under the menu's names: "NewTourPage", "AllTourpage" and
// "ShowTourDetailsPage" (argument: the tour's id). The holder (ToureProvider) is created on first
// use.
void initTour();
