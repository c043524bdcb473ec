#pragma once

// Each part of the shell registers its pages (and frames) in the table of pages; initShell calls
// them all.
void registerFramePages();     // HomePage, DashbordPage (frames.cpp)
void registerSigninPages();    // HotelLoginPage, LoginmessagePage (signinpages.cpp)
void registerMenuPages();      // DrawerPage (menupages.cpp)
void registerDashboardPages(); // Dashbordmain and the search result pages (dashboardpages.cpp)
void registerSignupPages();    // RegistationPage, MewssagePage (signuppages.cpp)
