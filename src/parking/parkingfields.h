#pragma once

#include "ui/textfrompage.h"

#include <QString>

class ParkingProvider;

// A text field of the parking forms labelled `label`, its label as hint, that must not be empty
// (`error` otherwise), starting with `initial`; its text goes to `saved` when the form saves.
TextFromPage *requiredParkingText(const QString &label, const QString &error,
    std::function<void(const QString &)> saved, const QString &initial = QString());

// Why a parking form cannot be shown once its chain has ended: a look-up it needs did not load
// this time (the rooms and vehicle categories, the charge types), whatever an earlier visit left
// held; empty when it can be shown. Bank lists that did not load stop only Bank and MFS
// (PaymentFields::setAccountsUnavailable): a cash payment still goes.
QString parkingLookupFailure(const ParkingProvider &holder);
