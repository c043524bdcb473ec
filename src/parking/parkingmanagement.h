#pragma once

// Registers the car park's pages under the menu's names: "NewParkingPage", "Allparkingpage",
// "EditParkingPage" (argument: the allparking::Allparking row it edits), "NewChargePage",
// "AllchargePage", "UpdateChargepage" (argument: the allcharge::AllCharge it edits),
// "VehicleCategoryPage". The holders (ParkingProvider, ChargeProvider, VehicleCategoryProvider)
// are created on first use.
void initParking();
