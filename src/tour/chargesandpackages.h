#pragma once

// Registers the guide-charge and package pages under the menu's names: "NewGuideChargePage",
// "AllTourGuideChargepage", "UpdateGuideChargePage" (argument: the list row's AllGuideCharge, one
// with an id) and "TourPackage". Their holders (GuideChargeProvider, PackageProvider) are created
// on first use.
void registerChargeAndPackagePages();
