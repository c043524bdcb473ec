#pragma once

// Registers the gym pages under the menu's names: "NewGymPage", "AllGympage", "UpdategymPAge"
// (argument: the allgym::Allgym it edits), "NewGymChargePage", "AllGymChargepage",
// "UpdateGymCharge" (argument: the gymcharge::AllgymCharge it edits), "NewGymUserPage",
// "AllGymUserpage". The holders (GymProvider, GymChargeProvider, GymUserProvider) are created on
// first use.
void initGym();
