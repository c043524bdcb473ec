#pragma once

// Registers the tour pages under the menu's names: "NewTourPage", "AllTourpage" and
// "ShowTourDetailsPage" (argument: the tour's id); the guides' "NewTourGuidePage",
// "AllTourGuidepage" and "UpdateTourGuidePage" (argument: a copy of the guide's record); and the
// guide-charge and package pages (tour/chargesandpackages.h). The holders are created on first
// use.
void initTour();
