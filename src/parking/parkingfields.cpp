/*
 * Holds the text field and the failure text that parking forms share.
 */
#include "parking/parkingfields.h"

#include "parking/parkingprovider.h"

TextFromPage *requiredParkingText(const QString &label, const QString &error,
    std::function<void(const QString &)> saved, const QString &initial)
{
    return requiredTextField(label, error, initial, std::move(saved));
}

QString parkingLookupFailure(const ParkingProvider &holder)
{
    // Tested in the chain's order: when the look-up record fails, the charge types are not
    // requested, so the first failure is the one to name.
    if (!holder.parkingInfoLoaded())
        return QStringLiteral("The rooms and vehicle categories could not be loaded.");
    if (!holder.chargeTypesLoaded())
        return QStringLiteral("The parking charge types could not be loaded.");
    return QString();
}
