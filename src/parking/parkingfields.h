#pragma once

#include "ui/textfrompage.h"

#include <QString>

// A text field of the parking forms labelled `label`, its label as hint, that must not be empty
// (`error` otherwise), starting with `initial`; its text goes to `saved` when the form saves.
TextFromPage *requiredParkingText(const QString &label, const QString &error,
    std::function<void(const QString &)> saved, const QString &initial = QString());

// Why a parking form cannot be shown once its chain has ended: the holder has no look-up record.
QString lookupMissingText();
