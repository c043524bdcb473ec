#pragma once

// Registers the front desk's pages in the table of pages: the room board "SingleRoomBooking", the
// check-in form "ButtonSheetPage" (argument: the room's id), and the booking VAT pages
// "Allbookingvatpage", "NewBookingvatPage" and "EditbookingvatPage" (argument: the
// allbookingvat::Allbookingvat it changes), and a booked room's tab sets "UpdateBookingRoomPage"
// and "CheckoutPage" (argument: the booking id as decimal text). Their state holders (SingleroomBookProvider,
// BookingvatProvider, BookinginfoUpdateProvider) are created by the registry on first use.
void initBooking();
