#pragma once

#include "ui/paymentfields.h"

// The payment group of a booking's "New Payment" and "Checkout" tabs: the drop-downs' hints
// repeat their labels, the mobile-money account is labelled "Payment", the text inputs have no
// hint and ask for no numeric keyboard, and "Date Of Cheque" is filled by the date picker
// (1 January 1996 to 1 January 2050, opening on today).
PaymentFields::Options bookingTabPaymentOptions(bool cashPreselected);
